#pragma once
// The field loaders of the lucky items, their controllers and their manager, and the item
// operation the templates' events call ("OnActivate"). Once per process; RegisterGameplay
// calls it.
void RegisterLuckyItemTypes();
