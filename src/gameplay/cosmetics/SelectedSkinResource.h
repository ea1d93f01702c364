#pragma once
// SelectedSkinResource: the common part of the skin kinds that keep one collection and load the
// item in use for gameplay (combo texts, touch effects, health bars, start count-downs); each
// lives across scenes as a Singleton of its own class.
//
// At creation it holds the kind's packaged collection (an empty one, logged, when the build has
// none). At start it downloads a newer collection at once when there is no remote
// configuration, else every time remote configuration loads: from the kind's cloud URL setting
// when set, else from the collection's own cloud URL, under the kind's asset name; a collection
// that loads replaces the one in use, a failed download keeps it.
//
// LoadInUse loads the item in use: nothing while the kind's switch (if it has one) is off or
// the default is in use, else the first item whose id equals the in-use id ignoring case, else
// the item record packaged in the kind's items folder, else nothing; the item's load is passed
// on with each LoadedObjectResult twice in a row.
//
// Derived names its kind with a static `Kind()` and the member holding its collection with a
// static `kCollection` (a pointer to that member), so the member keeps the kind's own name.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "frame/core/Singleton.h"
#include "frame/stores/IProfileStore.h"
#include "frame/stores/StoreRegistry.h"
#include "gameplay/cosmetics/SkinSteps.h"
#include "services/RemoteConfig.h"

struct SkinKind {
    const char* packagedCollection;
    const char* itemsFolder;
    // The collection's name inside a downloaded bundle, and the name of an empty stand-in.
    const char* collectionAssetName;
    const char* defaultAssetName;
    // "combo text": the missing packaged collection's error names it.
    const char* kindName;
    // The download's log line, and whether it goes to the engine log instead of GameLog.
    const char* downloadLogLine;
    bool engineLog;
    const std::string* cloudUrlSetting;
    bool (IProfileStore::*isCustomInUse)();
    std::string (IProfileStore::*inUseId)();
    // Logged with the in-use id before the load, when set.
    const char* useLogLine = nullptr;
    // A setting that must be 1 or more for custom items to load, when set.
    const int* enableSetting = nullptr;
};

template <class Derived, class C>
class SelectedSkinResource : public Singleton<Derived> {
public:
    // Nothing more to set up: asking for it through Instance makes the singleton exist.
    void Init() {}

    // Deletes each item's downloaded copy (the file downloader's copy of its cloud URL); the
    // collection's own bundle stays.
    void DeleteAllDownloadedAssetFiles() {
        if (const std::shared_ptr<C>& held = Held())
            for (const auto& item : held->collection)
                if (item) item->DeleteDownloadedAsset();
    }

    // The packaged collection is in place from creation, also for an instance found in a scene.
    void Awake() override {
        Singleton<Derived>::Awake();
        OnSingletonCreated();
    }

    void Start() override {
        RemoteConfig* config = RemoteConfig::ins.get();
        if (!config) {
            DownloadCollection();
            return;
        }
        engine::Ref<Derived> self(static_cast<Derived*>(this));
        remoteConfigHandler_ = config->onRemoteConfigLoad.AddListener([self] {
            if (Derived* s = self.get()) s->DownloadCollection();
        });
    }

protected:
    void OnSingletonCreated() override {
        std::shared_ptr<C>& held = Held();
        if (held) return;
        const SkinKind& kind = Derived::Kind();
        if (const auto asset = SkinSteps::PackagedJson(kind.packagedCollection))
            held = C::FromJson(asset->json, kind.defaultAssetName);
        if (!held) {
            engine::Debug::LogError(std::string("No packaged ") + kind.kindName + " collection " +
                                    kind.packagedCollection);
            held = std::make_shared<C>();
            held->assetName = kind.defaultAssetName;
        }
    }

    engine::Routine LoadInUse() {
        const SkinKind& kind = Derived::Kind();
        if (kind.enableSetting && *kind.enableSetting < 1) return SkinSteps::Nothing();
        IProfileStore* profile = StoreRegistry::Instance->GetProfileStore();
        if (!(profile->*kind.isCustomInUse)()) return SkinSteps::Nothing();
        const std::string id = (profile->*kind.inUseId)();
        if (kind.useLogLine) engine::Debug::Log(kind.useLogLine + id);
        const std::shared_ptr<C>& held = Held();
        if (!held) return SkinSteps::Nothing();
        std::shared_ptr<CustomObjectResource> item = SkinSteps::FindItem(*held, id, kind.itemsFolder);
        return SkinSteps::LoadYieldingResultsTwice(std::move(item), engine::Ref<engine::Component>(this));
    }

private:
    std::shared_ptr<C>& Held() { return static_cast<Derived&>(*this).*Derived::kCollection; }

    void DownloadCollection() {
        const std::shared_ptr<C>& held = Held();
        if (!held) return;
        const SkinKind& kind = Derived::Kind();
        engine::Ref<Derived> self(static_cast<Derived*>(this));
        const std::function<void(std::shared_ptr<C>)> onLoaded = [self](std::shared_ptr<C> c) {
            if (Derived* s = self.get(); s && c) s->Held() = std::move(c);
        };
        SkinSteps::DownloadCollection<C>(this, *held, *kind.cloudUrlSetting, kind.collectionAssetName,
                                         kind.downloadLogLine, kind.engineLog, onLoaded);
    }

    int remoteConfigHandler_ = 0;
};
