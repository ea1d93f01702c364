/*
 * Opens the store page, by direct call or through the engine message registered as "OpenStore".
 */
#include "frame/UiUtil.h"

#include "engine/Application.h"
#include "engine/Messages.h"
#include "frame/GameSettings.h"

void UiUtil::OpenStore() { engine::Application::OpenURL(GameSettings::GetStoreUrl()); }

void UiUtil::RegisterMessages() { engine::Messages::Register<UiUtil>("OpenStore", &UiUtil::OpenStore); }
