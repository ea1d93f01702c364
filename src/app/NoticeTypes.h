#pragma once
// Registers the notice, support, rate, battle bar, custom-song and cheat-list components with
// the prefab registry (type names, field loaders) and the operations their buttons call.
namespace app {

// Safe to call more than once.
void RegisterNoticeTypes();

}  // namespace app
