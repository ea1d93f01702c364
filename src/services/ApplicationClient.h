#pragma once
// ApplicationClient: the cross-scene holder of the game's web clients; each client is made on
// first use, kept for the run, and runs its requests as routines on this component (they stop
// if the component is destroyed). A second ApplicationClient destroys its own object.
#include <memory>

#include "frame/Singleton.h"

class AssetClient;
class SupporterClient;

class ApplicationClient : public Singleton<ApplicationClient> {
public:
    ApplicationClient();
    ~ApplicationClient() override;

    ::AssetClient* AssetClient();
    ::SupporterClient* SupporterClient();

    void Awake() override;

private:
    std::unique_ptr<::AssetClient> assetClient_;
    std::unique_ptr<::SupporterClient> supporterClient_;
};
