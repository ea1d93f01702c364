#pragma once
// The menus' notice, support, character-select, rhythm-converter and cheat-list components with
// the prefab registry (type names, field loaders) and the operations their buttons call. Part
// of RegisterMenus; registers once per process.
void RegisterNoticeTypes();
