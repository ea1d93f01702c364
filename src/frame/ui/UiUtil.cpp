/*
 * Opens the store address held by the settings and registers that call under the name OpenStore.
 */
#include "frame/ui/UiUtil.h"

#include "engine/platform/Application.h"
#include "engine/core/Messages.h"
#include "frame/core/GameSettings.h"

void UiUtil::OpenStore() { engine::Application::OpenURL(GameSettings::GetStoreUrl()); }

void UiUtil::RegisterMessages() { engine::Messages::Register<UiUtil>("OpenStore", &UiUtil::OpenStore); }
