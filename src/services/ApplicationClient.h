#pragma once
// ApplicationClient: the cross-scene holder of the game's web clients; each client is made on
// first use, kept for the run, and runs its requests as routines on this component (they stop
// if the component is destroyed). A second ApplicationClient destroys its own object.
#include <memory>

#include "frame/core/Singleton.h"

class IAssetClient;
class ILeaderboardClient;
class ISupporterClient;
class IAdsBannerClient;
class IFileDownloaderClient;

class ApplicationClient : public Singleton<ApplicationClient> {
public:
    ApplicationClient();
    ~ApplicationClient() override;

    IAssetClient* AssetClient();
    ILeaderboardClient* LeaderboardClient();
    ISupporterClient* SupporterClient();
    IAdsBannerClient* AdsBannerClient();
    IFileDownloaderClient* FileDownloaderClient();

    void Awake() override;

private:
    std::unique_ptr<IAssetClient> assetClient_;
    std::unique_ptr<ILeaderboardClient> leaderboardClient_;
    std::unique_ptr<ISupporterClient> supporterClient_;
    std::unique_ptr<IAdsBannerClient> adsBannerClient_;
    std::unique_ptr<IFileDownloaderClient> fileDownloaderClient_;
};
