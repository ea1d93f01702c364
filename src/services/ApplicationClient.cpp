/*
 * Each accessor passes its own slot and this component to one shared template, which fills the
 * slot if it is empty and returns a pointer that the slot still owns.
 */
#include "services/ApplicationClient.h"

#include "engine/core/GameObject.h"
#include "services/AdsBannerClient.h"
#include "services/AssetClient.h"
#include "services/FileDownloaderClient.h"
#include "services/LeaderboardClient.h"
#include "services/SupporterClient.h"

// Defined here rather than in the header, because the unique_ptr members need complete types to
// delete.
ApplicationClient::ApplicationClient() = default;
ApplicationClient::~ApplicationClient() = default;

void ApplicationClient::Awake() {
    // A duplicate returns before the base Awake and DontDestroyOnLoad, so neither runs for an
    // object about to be destroyed.
    if (instance && instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    Singleton<ApplicationClient>::Awake();
    engine::Object::DontDestroyOnLoad(gameObject());
}

namespace {
template <class Client, class Interface>
Interface* Made(std::unique_ptr<Interface>& slot, engine::Component* host) {
    if (!slot) slot = std::make_unique<Client>(host);
    return slot.get();
}
}  // namespace

// The leading :: is needed because inside this class the plain name finds the accessor method, not
// the client class.
IAssetClient* ApplicationClient::AssetClient() { return Made<::AssetClient>(assetClient_, this); }
ILeaderboardClient* ApplicationClient::LeaderboardClient() {
    return Made<::LeaderboardClient>(leaderboardClient_, this);
}
ISupporterClient* ApplicationClient::SupporterClient() { return Made<::SupporterClient>(supporterClient_, this); }
IAdsBannerClient* ApplicationClient::AdsBannerClient() { return Made<::AdsBannerClient>(adsBannerClient_, this); }
IFileDownloaderClient* ApplicationClient::FileDownloaderClient() {
    return Made<::FileDownloaderClient>(fileDownloaderClient_, this);
}
