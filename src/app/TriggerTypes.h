#pragma once
// Prefab loaders of the timed, logic, animation and key triggers.
namespace app {
void RegisterTriggerTypes();
}
