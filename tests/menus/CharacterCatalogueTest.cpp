// The character catalogue and cosmetic records: the selected characters by role, the random
// picks, the manager download, the cosmetic item loads and collections.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetBundleWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/ProfileStore.h"
#include "gameplay/cosmetics/CustomObjectCollection.h"
#include "gameplay/cosmetics/ResourceManager.h"
#include "gameplay/cosmetics/SelectedCharacterResource.h"
#include "services/ApplicationClient.h"
#include "services/IFileDownloaderClient.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigService.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using nlohmann::json;

namespace {

// Keeps the ids in the given order and keeps duplicates. Both matter, because the random picks go
// by index and the merging test relies on repeated ids.
std::shared_ptr<CharacterResourceCollection> Collection(const std::string& name, std::vector<std::string> ids) {
    auto c = std::make_shared<CharacterResourceCollection>();
    c->name = name;
    for (auto& id : ids) c->characterResources.emplace_back(id);
    return c;
}

// Reduces records to their ids, so that a whole list can be compared in one expectation.
std::vector<std::string> Ids(const std::vector<CharacterResource>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c.id);
    return out;
}

// Steps a routine by hand, waiting for each web operation; counts the result records.
struct Pumped {
    int loaded = 0;
    int empty = 0;
    std::shared_ptr<engine::Prefab> value;
};
// Whatever is yielded is examined before the routine is resumed. A routine waiting on an async
// operation is held until frames have completed it, and any other wait gets one frame of a
// sixtieth of a second. If several objects were loaded, the last one stays in value.
Pumped Pump(engine::Routine routine) {
    Pumped out;
    while (routine.MoveNext()) {
        // Current gives null when the yielded value is of another type, so the two checks can
        // simply follow each other.
        if (const auto* r = routine.Current<LoadedObjectResult>()) {
            ++out.loaded;
            out.value = r->Value;
        }
        if (routine.Current<EmptyLoadResult>()) ++out.empty;
        if (routine.currentKind() == engine::WaitKind::Async) {
            auto op = routine.handle().promise().operation;
            testsupport::StepFramesUntil([&] { return op->isDone(); });
        } else {
            engine::World::Get().Step(1.0 / 60.0);
        }
    }
    return out;
}

class CharacterCatalogueTest : public testsupport::EngineTest {
protected:
    // The settings and the remote configuration are shared by the whole process. They are reset
    // before and after each test, so neither an earlier test nor this one leaves values behind.
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        RemoteConfigService::Reset();
    }
    void TearDown() override {
        RemoteConfigService::Reset();
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }
    // Fills the shared instance with new collections. The lists are replaced whole, and their
    // order is the order the index picks use.
    SelectedCharacterResource* Catalogue(std::vector<std::string> heroes, std::vector<std::string> partners,
                                         std::vector<std::string> opponents) {
        SelectedCharacterResource* s = SelectedCharacterResource::Instance();
        s->heroes = Collection("heroes", std::move(heroes));
        s->partners = Collection("partners", std::move(partners));
        s->opponents = Collection("opponents", std::move(opponents));
        return s;
    }
};

// The defaults stand second, first and second in their lists, so a catalogue that simply took the
// first entry would fail for the hero and the opponent.
TEST_F(CharacterCatalogueTest, AnEmptyStoreGivesEachRolesDefaultAndAnUnknownIdTheEmptyResource) {
    SelectedCharacterResource* s =
        Catalogue({"hero-b", "default-hero"}, {"default-partner", "p2"}, {"op-x", "default-op"});
    EXPECT_EQ(s->Hero().resource->Id(), "default-hero");
    EXPECT_EQ(s->Partner().resource->Id(), "default-partner");
    EXPECT_EQ(s->Opponent().resource->Id(), "default-op");
    EXPECT_EQ(&s->Hero(), &s->Hero()) << "a read role is cached";

    // Written straight to the store, past the catalogue, so the hero read above remains cached
    // until the next call clears it.
    engine::PlayerPrefs::SetString(ProfileStore::CHARACTER_KEY, "nobody");
    s->RandomHeroSelect(-2);  // clears the cache; an index below -1 stores nothing
    EXPECT_EQ(engine::PlayerPrefs::GetString(ProfileStore::CHARACTER_KEY), "nobody");
    SelectedCharacter& unknown = s->Hero();
    EXPECT_TRUE(dynamic_cast<EmptyCharacterResource*>(unknown.resource.get()));
    // The empty resource itself yields one empty marker. The character wrapped around it yields
    // none, as the second Pump shows, so code that loads a chosen character does not meet the
    // marker.
    const Pumped load = Pump(unknown.resource->Load(nullptr));
    EXPECT_EQ(load.empty, 1);
    EXPECT_EQ(load.loaded, 0);
    EXPECT_EQ(Pump(unknown.Load(nullptr)).empty, 0) << "a chosen character never passes the empty marker on";
    EXPECT_EQ(unknown.GetCoinMultiplier(), 1);
}

TEST_F(CharacterCatalogueTest, RandomPicksStoreThePickedIdAndNeverTheFirstForARandomDraw) {
    SelectedCharacterResource* s = Catalogue({"only-hero"}, {"p1", "p2", "p3"}, {"o1", "o2"});
    // The list has indexes 0 to 2, and an index of 5 is brought down to the last one, p3.
    EXPECT_TRUE(s->RandomPartnerSelect(5));
    EXPECT_EQ(engine::PlayerPrefs::GetString(ProfileStore::PARTNER_KEY), "p3");
    EXPECT_EQ(s->Partner().resource->Id(), "p3");

    // The fixed seed makes the draws repeatable. With three partners, a draw that included the
    // first would almost surely hit it within 200 tries.
    engine::Random::InitState(7);
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(s->RandomPartnerSelect(-1));
        ASSERT_NE(engine::PlayerPrefs::GetString(ProfileStore::PARTNER_KEY), "p1") << "draw " << i;
    }

    engine::PlayerPrefs::SetString(ProfileStore::CHARACTER_KEY, "kept");
    s->Hero();
    // With one hero nothing remains once the first is excluded. The draw returns false and the
    // stored id is left as it was.
    EXPECT_FALSE(s->RandomHeroSelect(-1));
    EXPECT_EQ(engine::PlayerPrefs::GetString(ProfileStore::CHARACTER_KEY), "kept");
    EXPECT_TRUE(s->RandomOPSelect(1));
    EXPECT_EQ(engine::PlayerPrefs::GetString(ProfileStore::OPPONENT_KEY), "o2");
}

TEST_F(CharacterCatalogueTest, CollectionsAreFoundByTheirAssetName) {
    SelectedCharacterResource* s = Catalogue({"h"}, {"p"}, {"o"});
    EXPECT_EQ(s->GetCollection("partners"), s->partners);
    EXPECT_EQ(s->GetCollection("opponents"), s->opponents);
    // The exact message is compared, which a check for the exception type alone would not do. FAIL
    // ends the test if the call returns normally.
    try {
        s->GetCollection("x");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "could not get collection from name: x");
    }
}

// The heroes are taken as they are, giving a, a, b. From the partners b is already there and c is
// added once. From the opponents a and c are known and d is added once, which gives a, a, b, c, d.
TEST_F(CharacterCatalogueTest, SelectedCharactersListEachIdOnceBeyondTheHeroes) {
    ResourceManager m;
    m.heroes = Collection("heroes", {"a", "a", "b"});
    m.partners = Collection("partners", {"b", "c", "c"});
    m.opponents = Collection("opponents", {"a", "d", "c", "d"});
    EXPECT_EQ(Ids(m.SelectedCharacters()), (std::vector<std::string>{"a", "a", "b", "c", "d"}));
    EXPECT_TRUE(m.HasHeroes());
    // A manager whose collections were not set must cope with both calls.
    ResourceManager empty;
    EXPECT_FALSE(empty.HasPartners());
    EXPECT_TRUE(empty.SelectedCharacters().empty());
}

// The opponents hold two malformed entries on purpose: a record whose id is a number, and a string
// where a record belongs. The first is kept with an empty id and the second is dropped.
std::string ManagerBundle() {
    engine::AssetBundleWriter w("characters");
    w.AddJson("Assets/characters/resourceManager.asset",
              {{"heroes", {{"characterResources", json::array({{{"id", "cloud-hero"}}, {{"id", "default-hero"}}})}}},
               {"partners", {{"characterResources", json::array({{{"id", "cloud-partner"}}})}}},
               {"opponents", {{"characterResources", json::array({{{"id", 5}}, "not a record"})}}},
               {"assetUrl", "http://example.invalid/x"}});
    return w.ToBytes();
}

TEST_F(CharacterCatalogueTest, TheManagerDownloadsAtStartAndOnEveryConfigurationLoad) {
    testsupport::RecordingHttpServer server;
    server.Answer("/chars/manager", 200, ManagerBundle());
    server.Start();
    // Counts only requests for the manager's path. Each comparison adds 1 or 0.
    auto requests = [&] {
        int n = 0;
        for (const auto& r : server.Requests()) n += r.path == "/chars/manager";
        return n;
    };
    // Without the address nothing is asked.
    EXPECT_EQ(Pump(ResourceManager().Download(nullptr)).loaded, 0);
    EXPECT_TRUE(server.Requests().empty());

    // The configuration file has to be in the data folder before the component is created, since
    // that is where the component finds the address checked below.
    std::ofstream(dataDir() + "/" + RemoteConfigService::FILE_NAME)
        << json{{"CHACU", server.Url("/chars/manager")}}.dump();
    engine::GameObject::Create("config")->AddComponent<RemoteConfig>();
    ASSERT_TRUE(RemoteConfig::ins);
    Frames(10);  // its own announcement of the live values passes before the catalogue starts
    ASSERT_EQ(GameSettings::CHARACTER_CLOUD_URL, server.Url("/chars/manager"));

    SelectedCharacterResource* s = Catalogue({"default-hero"}, {"default-partner"}, {"default-op"});
    engine::PlayerPrefs::SetString(ProfileStore::CHARACTER_KEY, "default-hero");
    // The address of the cached hero is kept, so that the check after the download can tell the
    // same object from an equal one made anew.
    SelectedCharacter* chosen = &s->Hero();
    // The local list has one hero and the downloaded one has two, so the size shows when the
    // download has been applied.
    testsupport::StepFramesUntil([&] { return s->heroes->characterResources.size() == 2; });
    // More frames than needed, so that a second request would have time to show up in the count.
    Frames(30);
    EXPECT_EQ(requests(), 1);
    ASSERT_EQ(s->heroes->characterResources.size(), 2u);
    EXPECT_EQ(s->heroes->characterResources[0].id, "cloud-hero");
    EXPECT_EQ(s->partners->characterResources[0].id, "cloud-partner");
    ASSERT_EQ(s->opponents->characterResources.size(), 1u) << "entries that are not records are skipped";
    EXPECT_EQ(s->opponents->characterResources[0].id, "") << "an ill-typed id keeps its default";
    EXPECT_EQ(s->resourceManager->AssetUrl(), "http://example.invalid/x");
    EXPECT_EQ(&s->Hero(), chosen) << "the chosen roles stay";

    // Each announcement downloads again (the kept copy removed, so that it asks the server).
    const int before = requests();
    ApplicationClient::Instance()->FileDownloaderClient()->Delete(server.Url("/chars/manager"));
    RemoteConfig::ins->onRemoteConfigLoad.Invoke();
    testsupport::StepFramesUntil([&] { return requests() == before + 1; });
    // The wait ends as soon as one request has arrived. These frames give a surplus one the chance
    // to appear.
    Frames(5);
    EXPECT_EQ(requests(), before + 1);
}

TEST_F(CharacterCatalogueTest, ACosmeticItemLoadsLocallyOnlyWithoutACloudUrl) {
    // Answers every path with 404, so the cloud load below is certain to fail.
    testsupport::RecordingHttpServer server(404, "missing");
    server.Start();
    engine::GameObject* host = engine::GameObject::Create("host");
    engine::LogCapture log;
    CustomObjectResource bar("HealthBar");
    bar.prefabFolder = "Prefabs";
    const Pumped local = Pump(bar.Load(host->transform()));
    EXPECT_EQ(local.loaded, 1);
    EXPECT_TRUE(local.value);

    // A set URL never falls back to the packaged folder, even when its download fails.
    bar.cloudAssetUrl = server.Url("/skins/bar.bundle");
    // One request, no object and one empty marker: the same item that loaded from its folder a
    // moment ago now yields nothing.
    const Pumped cloud = Pump(bar.Load(host->transform()));
    EXPECT_EQ(cloud.loaded, 0);
    EXPECT_EQ(cloud.empty, 1);
    EXPECT_EQ(server.Requests().size(), 1u);

    // The callback form asks the local sources whatever the URL.
    int successes = 0, failures = 0;
    // Both outcomes are counted, so the checks show that exactly one callback ran, once, and with
    // a prefab that is not null.
    bar.Load(host->transform(), [&](std::shared_ptr<engine::Prefab> p) { successes += p != nullptr; }, [&] { ++failures; });
    Frames(3);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
}

TEST_F(CharacterCatalogueTest, ANewCollectionIsEmptyAndNamedByItsAsset) {
    const auto fresh = TouchEffectCollection::FromJson(json::object(), "touchEffects");
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->Collection().empty());
    EXPECT_EQ(fresh->CloudAssetUrl(), "");
    EXPECT_TRUE(fresh->CloudAssetItems().empty());
    EXPECT_EQ(fresh->Id(), "touchEffects");
    HealthBarCollection made;
    EXPECT_EQ(made.CloudAssetUrl(), "");
    EXPECT_TRUE(made.Collection().empty());

    // The two arrays treat a foreign entry differently. The number 3 in the collection is dropped,
    // leaving one item, while the string among the cloud items becomes an empty item, leaving two.
    const auto read = ComboTextCollection::FromJson(
        {{"collection", json::array({{{"id", "pop"}, {"prefabFolder", "combo"}, {"canUnlockByAds", "yes"}}, 3})},
         {"_cloudAssetUrl", "http://127.0.0.1/combo"},
         {"cloudAssetItems", json::array({{{"propertyName", "main"}, {"downloadUrl", 4}}, "x"})}},
        "comboTexts");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Collection().size(), 1u);
    EXPECT_EQ(read->Collection()[0]->Id(), "pop");
    EXPECT_EQ(read->Collection()[0]->prefabFolder, "combo");
    EXPECT_TRUE(read->Collection()[0]->canUnlockByAds) << "an ill-typed field keeps its default";
    ASSERT_EQ(read->CloudAssetItems().size(), 2u);
    EXPECT_EQ(read->CloudAssetItems()[0].propertyName, "main");
    EXPECT_EQ(read->CloudAssetItems()[0].downloadUrl, "");
    EXPECT_EQ(read->CloudAssetItems()[1].propertyName, "") << "an entry that is no object is an empty item";
    EXPECT_EQ(read->CloudAssetItems()[1].assetFilePath, "");
    // A root that is not an object gives null, where an empty object gives an empty collection.
    EXPECT_FALSE(ComboTextCollection::FromJson(json::array(), "x"));
}

}  // namespace

#include "gameplay/cosmetics/ListNoteResourceCollection.h"

namespace {

TEST_F(CharacterCatalogueTest, TheNoteThemeListReadsItsThemesAsCloudItems) {
    // The second theme has a number for its id and is dropped, so "plain" moves up to index 1. Its
    // "canUnlockByAds" is a string and falls back to true, and the numeric address of the list
    // falls back to an empty string.
    const auto list = ListNoteResourceCollection::FromJson(
        {{"listNotesThemeData",
          json::array({{{"id", "neon"}, {"canUnlockByAds", false}, {"cloudAssetUrl", "http://127.0.0.1/neon"}},
                       {{"id", 7}},
                       {{"id", "plain"}, {"canUnlockByAds", "no"}, {"cloudAssetItems", json::array({json::object()})}}})},
         {"cloudAssetUrl", 3}},
        "ListNoteResourceCollection");
    ASSERT_TRUE(list);
    // Read through the interface, so the checks cover what code that knows only the list interface
    // gets.
    const ICustomObjectList<NoteThemeDataResource>& asList = *list;
    EXPECT_EQ(asList.Id(), "ListNoteResourceCollection");
    ASSERT_EQ(asList.Collection().size(), 2u);
    EXPECT_EQ(asList.Collection()[0].Id(), "neon");
    EXPECT_FALSE(asList.Collection()[0].canUnlockByAds);
    EXPECT_EQ(asList.Collection()[0].CloudAssetUrl(), "http://127.0.0.1/neon");
    EXPECT_TRUE(asList.Collection()[1].canUnlockByAds);
    ASSERT_EQ(asList.Collection()[1].CloudAssetItems().size(), 1u);
    EXPECT_EQ(asList.Collection()[1].CloudAssetItems()[0].assetFilePath, "");
    EXPECT_EQ(asList.CloudAssetUrl(), "");
}

}  // namespace
