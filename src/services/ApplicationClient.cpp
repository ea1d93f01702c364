#include "services/ApplicationClient.h"

#include "engine/GameObject.h"
#include "services/AssetClient.h"
#include "services/SupporterClient.h"

ApplicationClient::ApplicationClient() = default;
ApplicationClient::~ApplicationClient() = default;

void ApplicationClient::Awake() {
    if (instance && instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Singleton<ApplicationClient>::Awake();
    engine::Object::DontDestroyOnLoad(gameObject());
}

::AssetClient* ApplicationClient::AssetClient() {
    if (!assetClient_) assetClient_ = std::make_unique<::AssetClient>(this);
    return assetClient_.get();
}

::SupporterClient* ApplicationClient::SupporterClient() {
    if (!supporterClient_) supporterClient_ = std::make_unique<::SupporterClient>(this);
    return supporterClient_.get();
}
