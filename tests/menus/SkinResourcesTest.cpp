// The selected skins: the packaged collections of the five singletons, the routines that hand
// gameplay the skin in use, the collections' cloud refresh and the deletion of downloaded items.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/AssetBundleWriter.h"
#include "frame/FrameTypes.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/ProfileStore.h"
#include "gameplay/RegisterGameplay.h"
#include "gameplay/cosmetics/SelectedComboTextResource.h"
#include "gameplay/cosmetics/SelectedCountDownStartGameResource.h"
#include "gameplay/cosmetics/SelectedHealthBarResource.h"
#include "gameplay/cosmetics/SelectedNoteResource.h"
#include "gameplay/cosmetics/SelectedTouchEffectResource.h"
#include "services/AssetLoader.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigService.h"
#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// What a routine yielded, in order: "L:<template name>" for a loaded object, "E" for an empty
// load, "T:<template name>" for a bare template, "W" for anything else. Web waits are waited for.
std::string NameOf(const std::shared_ptr<engine::Prefab>& p) {
    return p ? p->root.value("name", std::string("?")) : std::string("-");
}

std::vector<std::string> Pump(engine::Routine routine) {
    std::vector<std::string> out;
    while (routine.MoveNext()) {
        if (const auto* r = routine.Current<LoadedObjectResult>()) {
            out.push_back("L:" + NameOf(r->Value));
        } else if (routine.Current<EmptyLoadResult>()) {
            out.push_back("E");
        } else if (const auto* t = routine.Current<std::shared_ptr<engine::Prefab>>()) {
            out.push_back("T:" + NameOf(*t));
        } else if (routine.currentKind() == engine::WaitKind::Async) {
            auto op = routine.handle().promise().operation;
            testsupport::StepFramesUntil([&] { return op->isDone(); });
        } else {
            engine::World::Get().Step(1.0 / 60.0);
        }
    }
    return out;
}

std::vector<std::string> Loaded(const std::vector<std::string>& steps) {
    std::vector<std::string> out;
    for (const auto& s : steps)
        if (s.rfind("L:", 0) == 0 || s == "E") out.push_back(s);
    return out;
}

// One object kind: its in-use key, its default id, its demo custom item and the name of that
// item's template, its routine, its collection in use and its download log line.
struct Kind {
    const char* name;
    const char* key;
    const char* defaultId;
    const char* customId;
    const char* customTemplate;
    std::function<engine::Routine()> routine;
    std::function<std::vector<std::string>()> ids;       // the ids of the collection in use
    std::function<void(const std::string&)> setUrl;      // the collection's own cloud URL
    std::function<void()> emptyCollection;               // leaves the collection without items
    std::function<void(const std::string&)> addCloudItem;  // appends an item with that cloud URL
};

template <class Item, class Collection>
void AddCloudItem(Collection& c, const std::string& url) {
    auto item = std::make_shared<Item>("cloud-item");
    item->cloudAssetUrl = url;
    c.collection.push_back(item);
}

std::vector<Kind> Kinds() {
    auto* hb = SelectedHealthBarResource::Instance();
    auto* te = SelectedTouchEffectResource::Instance();
    auto* ct = SelectedComboTextResource::Instance();
    auto* cd = SelectedCountDownStartGameResource::Instance();
    auto ids = [](const auto& c) {
        std::vector<std::string> out;
        for (const auto& item : c->collection) out.push_back(item->Id());
        return out;
    };
    return {
        {"health bar", ProfileStore::HEALTH_BAR_KEY, "default-health-bar", "health-bar-sunset", "HealthBarSunset",
         [hb] { return hb->GetCustomHealthBar(); }, [hb, ids] { return ids(hb->HealthBarCollection()); },
         [hb](const std::string& u) { hb->healthBarCollection->SetCloudAssetUrl(u); },
         [hb] { hb->healthBarCollection->collection.clear(); },
         [hb](const std::string& u) { AddCloudItem<CustomObjectResource>(*hb->healthBarCollection, u); }},
        {"touch effect", ProfileStore::TOUCH_EFFECT_KEY, "default-touch-effect", "touch-effect-star", "TouchEffectStar",
         [te] { return te->GetCustomTouchEffect(); }, [te, ids] { return ids(te->TouchEffectCollection()); },
         [te](const std::string& u) { te->touchEffectCollection->SetCloudAssetUrl(u); },
         [te] { te->touchEffectCollection->collection.clear(); },
         [te](const std::string& u) { AddCloudItem<TouchEffectResource>(*te->touchEffectCollection, u); }},
        {"combo text", ProfileStore::COMBO_TEXT_KEY, "default-combo-text", "combo-text-gold", "JudgementTextGold",
         [ct] { return ct->GetCustomComboText(); }, [ct, ids] { return ids(ct->ComboTextCollection()); },
         [ct](const std::string& u) { ct->comboTextCollection->SetCloudAssetUrl(u); },
         [ct] { ct->comboTextCollection->collection.clear(); },
         [ct](const std::string& u) { AddCloudItem<ComboTextResource>(*ct->comboTextCollection, u); }},
        {"count-down", ProfileStore::COUNT_DOWN_KEY, "default-count-down-start-game", "count-down-gold", "CountDownGold",
         [cd] { return cd->GetCountDownStartGame(); }, [cd, ids] { return ids(cd->CountDownStartGameCollection()); },
         [cd](const std::string& u) { cd->countDownStartGameCollection->SetCloudAssetUrl(u); },
         [cd] { cd->countDownStartGameCollection->collection.clear(); },
         [cd](const std::string& u) { AddCloudItem<CountDownStartGameResource>(*cd->countDownStartGameCollection, u); }},
    };
}

class SkinResourcesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSettings::ResetToDefaults();
        // No test here asks the built-in placeholder address.
        GameSettings::TOUCH_EFFECT_CLOUD_URL = "";
        RemoteConfigService::Reset();
        RegisterFrameTypes();
        RegisterGameplayTypes();
    }
    void TearDown() override {
        RemoteConfigService::Reset();
        GameSettings::ResetToDefaults();
        GameLog::SetEnabled(false);
        EngineTest::TearDown();
    }
};

TEST_F(SkinResourcesTest, ThePackagedCollectionsHoldEachKindsDefaultAndCustomItem) {
    for (const Kind& k : Kinds())
        EXPECT_EQ(k.ids(), (std::vector<std::string>{k.defaultId, k.customId})) << k.name;
    std::vector<std::string> themes;
    for (const auto& t : SelectedNoteResource::Instance()->NoteCollection()->listNotesThemeData) themes.push_back(t.id);
    EXPECT_EQ(themes, (std::vector<std::string>{"default-note", "note-neon"}));
    EXPECT_EQ(SelectedHealthBarResource::Instance()->HealthBarCollection()->Id(), "HealthBarResourceCollection");
    EXPECT_EQ(SelectedNoteResource::Instance()->NoteCollection()->Id(), "ListNoteResourceCollection");
}

TEST_F(SkinResourcesTest, EachObjectKindLoadsTheChosenItemAndHandsItsResultOnTwice) {
    for (const Kind& k : Kinds()) {
        SCOPED_TRACE(k.name);
        // The default id loads nothing, although the collection has an item of that id.
        engine::PlayerPrefs::DeleteKey(k.key);
        EXPECT_TRUE(Loaded(Pump(k.routine())).empty());
        engine::PlayerPrefs::SetString(k.key, k.defaultId);
        EXPECT_TRUE(Loaded(Pump(k.routine())).empty());

        // A custom id that differs from the item's only in case selects it; its result comes twice in a row.
        std::string shouted = k.customId;
        for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        engine::PlayerPrefs::SetString(k.key, shouted);
        const std::string result = std::string("L:") + k.customTemplate;
        const std::vector<std::string> steps = Loaded(Pump(k.routine()));
        EXPECT_EQ(steps, (std::vector<std::string>{result, result}));

        // The "is custom" test is case-sensitive: the default id in other letters counts as
        // custom and selects the default item.
        std::string otherCase = k.defaultId;
        otherCase[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(otherCase[0])));
        engine::PlayerPrefs::SetString(k.key, otherCase);
        EXPECT_EQ(Loaded(Pump(k.routine())).size(), 2u);

        // An unknown id with no packaged item, and an id that is no file name, yield nothing.
        for (const char* id : {"no-such-skin", "../items/x"}) {
            engine::PlayerPrefs::SetString(k.key, id);
            EXPECT_TRUE(Loaded(Pump(k.routine())).empty()) << id;
        }

        // An item the collection lacks comes from its packaged record (items folder + id).
        k.emptyCollection();
        engine::PlayerPrefs::SetString(k.key, k.customId);
        EXPECT_EQ(Loaded(Pump(k.routine())), (std::vector<std::string>{result, result}));
    }
}

TEST_F(SkinResourcesTest, TheHealthBarSwitchOffYieldsNothingEvenForACustomBar) {
    engine::PlayerPrefs::SetString(ProfileStore::HEALTH_BAR_KEY, "health-bar-sunset");
    GameSettings::CUSTOM_HEALTH_BAR_ENABLE = 0;
    EXPECT_TRUE(Pump(SelectedHealthBarResource::Instance()->GetCustomHealthBar()).empty());
    GameSettings::CUSTOM_HEALTH_BAR_ENABLE = 1;
    engine::LogCapture log;
    EXPECT_EQ(Loaded(Pump(SelectedHealthBarResource::Instance()->GetCustomHealthBar())).size(), 2u);
    EXPECT_TRUE(log.Contains("Use healthbar: health-bar-sunset"));
}

std::string ThemeBundle(const std::string& id) {
    engine::AssetBundleWriter w("notes");
    w.AddJson("Assets/notes/" + id + ".prefab",
              {{"name", "CloudTheme"},
               {"components", json::array({{{"type", "NoteThemeData"}, {"shortNote", "Short"}, {"longNote", "Short"}}})},
               {"children", json::array({{{"name", "Short"}, {"active", false}}})}});
    return w.ToBytes();
}

TEST_F(SkinResourcesTest, TheNoteRoutineLoadsAPackagedThemeAtOnceAndACloudThemeFromItsBundle) {
    SelectedNoteResource* notes = SelectedNoteResource::Instance();
    engine::PlayerPrefs::SetString(ProfileStore::NOTE_KEY, "default-note");
    EXPECT_TRUE(Pump(notes->GetInUseNote()).empty());

    // A theme without cloud URL: the packaged skin in the first step, found ignoring case.
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    engine::PlayerPrefs::SetString(ProfileStore::NOTE_KEY, "Note-Neon");
    {
        engine::Routine r = notes->GetInUseNote();
        ASSERT_TRUE(r.MoveNext());
        const auto* first = r.Current<LoadedObjectResult>();
        ASSERT_TRUE(first && first->Value);
        EXPECT_EQ(NameOf(first->Value), "NoteNeon");
    }
    EXPECT_TRUE(log.Contains("Use note: Note-Neon, "));
    // An id no theme has goes to the packaged skins too, and the build has none of it.
    engine::PlayerPrefs::SetString(ProfileStore::NOTE_KEY, "no-such-note");
    EXPECT_EQ(Pump(notes->GetInUseNote()), (std::vector<std::string>{"E"}));

    // A cloud theme: its template, then its result, from the bundle at its URL.
    testsupport::RecordingHttpServer server;
    server.Answer("/notes/cloud-note.bundle", 200, ThemeBundle("cloud-note"));
    server.Start();
    NoteThemeDataResource cloud("cloud-note");
    cloud.cloudAssetUrl = server.Url("/notes/cloud-note.bundle");
    notes->noteCollection->listNotesThemeData.push_back(cloud);
    engine::PlayerPrefs::SetString(ProfileStore::NOTE_KEY, "cloud-note");
    std::vector<std::string> values;
    for (const std::string& s : Pump(notes->GetInUseNote()))
        if (s != "W") values.push_back(s);
    EXPECT_EQ(values, (std::vector<std::string>{"T:CloudTheme", "L:CloudTheme"}));
    EXPECT_TRUE(log.Contains("LOAD CUSTOM NOTE: NoteThemeData"));
    EXPECT_EQ(server.Requests().size(), 1u);

    // GetCustomNote: the theme in use, else the first.
    EXPECT_EQ(notes->GetCustomNote()->id, "cloud-note");
    engine::PlayerPrefs::SetString(ProfileStore::NOTE_KEY, "nobody");
    EXPECT_EQ(notes->GetCustomNote()->id, "default-note");
    notes->noteCollection->listNotesThemeData.clear();
    EXPECT_EQ(notes->GetCustomNote(), nullptr);
}

// A bundle holding one collection document under the asset name the kind downloads.
std::string CollectionBundle(const std::string& asset, const json& document) {
    engine::AssetBundleWriter w("skins");
    w.AddJson("Assets/skins/" + asset + ".asset", document);
    return w.ToBytes();
}

TEST_F(SkinResourcesTest, WithoutRemoteConfigurationAndAddressesNothingIsAskedAndThePackagedCollectionsStay) {
    // Without remote configuration each singleton downloads at its start; with empty remote and
    // collection addresses nothing is asked and the packaged collections stay.
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    const auto packagedBar = SelectedHealthBarResource::Instance()->HealthBarCollection();
    SelectedTouchEffectResource::Instance();
    SelectedComboTextResource::Instance();
    SelectedCountDownStartGameResource::Instance();
    SelectedNoteResource::Instance();
    Frames(3);
    EXPECT_EQ(engine::WebRequest::pendingCount(), 0);
    for (const char* line : {"DOWNLOAD HEALTHBAR: ", "DOWNLOAD TOUCH EFFECT: ", "DOWNLOAD COMBO TEXT: ",
                             "DOWNLOAD COUNT DOWN: ", "DOWNLOAD NOTE: "})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_EQ(SelectedHealthBarResource::Instance()->HealthBarCollection(), packagedBar);

}

TEST_F(SkinResourcesTest, WithRemoteConfigurationEachAnnouncementDownloadsAndASuccessSwaps) {
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    // The download waits for the configuration's announcement: "NOTCU" and "HEACU"
    // point at the server; the bar's bundle is missing, so the packaged bar collection stays.
    testsupport::RecordingHttpServer server(404, "missing");
    server.Answer("/skins/notes", 200,
                  CollectionBundle("ListNoteResourceCollection",
                                   {{"listNotesThemeData", json::array({{{"id", "cloud-a"}, {"cloudAssetUrl", "http://127.0.0.1/a"}},
                                                                        {{"id", "cloud-b"}}})}}));
    server.Answer("/skins/combo", 200,
                  CollectionBundle("ComboTextResourceCollection", {{"collection", json::array({{{"id", "cloud-combo"}}})}}));
    server.Start();
    std::ofstream(dataDir() + "/" + RemoteConfigService::FILE_NAME)
        << json{{"NOTCU", server.Url("/skins/notes")}, {"HEACU", server.Url("/skins/bar")}}.dump();
    engine::GameObject::Create("config")->AddComponent<RemoteConfig>();
    ASSERT_TRUE(RemoteConfig::ins);
    Frames(10);
    ASSERT_EQ(GameSettings::NOTE_CLOUD_URL, server.Url("/skins/notes"));
    SelectedNoteResource* notes = SelectedNoteResource::Instance();
    SelectedHealthBarResource* bars = SelectedHealthBarResource::Instance();
    SelectedComboTextResource* combos = SelectedComboTextResource::Instance();
    // The combo texts have no remote address: their collection's own one serves.
    combos->comboTextCollection->SetCloudAssetUrl(server.Url("/skins/combo"));
    const auto packagedNotes = notes->NoteCollection();
    const auto packagedBars = bars->HealthBarCollection();
    Frames(5);
    EXPECT_TRUE(server.Requests().empty()) << "nothing before the configuration's announcement";

    log.Clear();
    RemoteConfig::ins->onRemoteConfigLoad.Invoke();
    testsupport::StepFramesUntil([&] { return server.Requests().size() == 3 && engine::WebRequest::pendingCount() == 0; });
    Frames(5);
    EXPECT_EQ(server.Requests().size(), 3u);
    ASSERT_NE(notes->NoteCollection(), packagedNotes);
    ASSERT_EQ(notes->NoteCollection()->listNotesThemeData.size(), 2u);
    EXPECT_EQ(notes->NoteCollection()->listNotesThemeData[0].id, "cloud-a");
    EXPECT_TRUE(log.Contains("DOWNLOAD NOTE SUCESS: http://127.0.0.1/a, "));
    EXPECT_EQ(bars->HealthBarCollection(), packagedBars) << "a failed download keeps the packaged collection";
    EXPECT_EQ(bars->HealthBarCollection()->collection.size(), 2u);
    ASSERT_EQ(combos->ComboTextCollection()->collection.size(), 1u);
    EXPECT_EQ(combos->ComboTextCollection()->collection[0]->Id(), "cloud-combo");
}

TEST_F(SkinResourcesTest, DeletingDownloadsRemovesEachItemsCopyButNotTheCollectionsBundle) {
    // Each kind: one item with a downloaded copy, and the collection's own downloaded bundle.
    std::vector<std::string> removed, kept;
    auto file = [&](const std::string& path) {
        const std::string full = dataDir() + path;
        fs::create_directories(fs::path(full).parent_path());
        std::ofstream(full) << "x";
        return full;
    };
    int n = 0;
    for (const Kind& k : Kinds()) {
        const std::string item = "/skins/item" + std::to_string(n) + ".bundle";
        const std::string own = "/skins/collection" + std::to_string(n++) + ".bundle";
        k.addCloudItem("http://127.0.0.1:9" + item);
        k.setUrl("http://127.0.0.1:9" + own);
        removed.push_back(file(item));
        kept.push_back(file(own));
    }
    SelectedNoteResource* notes = SelectedNoteResource::Instance();
    NoteThemeDataResource theme("cloud-note");
    theme.cloudAssetUrl = "http://127.0.0.1:9/skins/theme.bundle";
    notes->noteCollection->listNotesThemeData.push_back(theme);
    notes->noteCollection->SetCloudAssetUrl("http://127.0.0.1:9/skins/themes.bundle");
    removed.push_back(file("/skins/theme.bundle"));
    kept.push_back(file("/skins/themes.bundle"));

    SelectedHealthBarResource::Instance()->DeleteAllDownloadedAssetFiles();
    SelectedTouchEffectResource::Instance()->DeleteAllDownloadedAssetFiles();
    SelectedComboTextResource::Instance()->DeleteAllDownloadedAssetFiles();
    SelectedCountDownStartGameResource::Instance()->DeleteAllDownloadedAssetFiles();
    notes->DeleteAllDownloadedAssetFiles();
    for (const auto& f : removed) EXPECT_FALSE(fs::exists(f)) << f;
    for (const auto& f : kept) EXPECT_TRUE(fs::exists(f)) << f;
}

}  // namespace
