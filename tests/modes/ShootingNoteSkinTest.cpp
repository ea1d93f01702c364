// The shooting controller's note-skin step: the skin id read from the key-value store, the
// packaged skin's templates or the stage's, the stored note colour, and the single pulsing tap
// line copied from the scene's default tap area.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/ui/ImageScaleTick.h"
#include "gameplay/RegisterGameplay.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/stage/MapData.h"
#include "modes/shooting/GunController.h"
#include "modes/shooting/ShottingGameController.h"
#include "songs/MusicController.h"
#include "support/EngineFixture.h"

using engine::GameObject;

namespace {

// The controller alone: its scene start and load do nothing, so only the skin step runs.
class SkinOnlyShooting : public ShottingGameController {
public:
    void Start() override {}
    engine::Routine LoadGameRoutine(std::shared_ptr<Song>) override { co_return; }
};

// A packaged skin: a theme with its own tap area (four half see-through sprites) and two notes.
constexpr const char* kSkinPrefab = R"({
  "name": "Neon",
  "components": [{"type": "NoteThemeData", "tapArea": "NeonTapArea", "shortNote": "NeonShort", "longNote": "NeonLong"}],
  "children": [
    {"name": "NeonTapArea",
     "children": [{"name": "L0", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0.25]}]},
                  {"name": "L1", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0.25]}]}]},
    {"name": "NeonShort", "active": false, "components": [{"type": "BoxBase"}]},
    {"name": "NeonLong", "active": false, "components": [{"type": "BoxBase"}]}
  ]
})";

constexpr const char* kMissingSkinError =
    "Character selection khong ton tai trong Resources/notes. Kiem tra lai id cua nhan vat trong "
    "CharacterSelectCell->characterModel";

GameObject* Tile(const std::string& name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->AddComponent<BoxBase>();
    go->SetActive(false);
    return go;
}

class ShootingNoteSkinTest : public testsupport::EngineTest {
protected:
    SkinOnlyShooting* game = nullptr;
    MapData* map = nullptr;
    GameObject* sceneLine = nullptr;
    GameObject* stageArea = nullptr;
    MusicController* music = nullptr;
    testsupport::TempDir assets;

    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameplayTypes();
        std::filesystem::create_directories(assets / "notes");
        std::ofstream(assets / "notes/neon.prefab") << kSkinPrefab;
        engine::Application::SetStreamingAssetsPath(assets.path());

        game = GameObject::Create("game")->AddComponent<SkinOnlyShooting>();
        game->tapAreaPositionY = -2.2f;
        GameObject* field = GameObject::Create("field");
        // The scene's default tap area, shown at the classic line: one line sprite.
        sceneLine = GameObject::Create("SceneTapArea");
        sceneLine->transform()->SetParent(field->transform(), false);
        sceneLine->transform()->setLocalPosition({0, -3.6f, 0});
        sceneLine->AddComponent<ImageScaleTick>();  // it answers the beat
        GameObject* sprite = GameObject::Create("Line");
        sprite->transform()->SetParent(sceneLine->transform(), false);
        sprite->AddComponent<engine::SpriteRenderer>();
        game->gDefaultTapArea = sceneLine;
        game->tTapArea = sceneLine->transform();
        game->boxSquarePrefab = Tile("BoxSquare", field->transform());
        game->boxSquareLongPrefab = Tile("BoxSquareLong", field->transform());
        // A stage with its own tap area in place and its own notes.
        map = GameObject::Create("stage")->AddComponent<MapData>();
        stageArea = GameObject::Create("StageTapArea");
        stageArea->transform()->SetParent(map->transform(), false);
        map->tapArea = stageArea;
        map->shortNote = Tile("StageShort", map->transform());
        map->longNote = Tile("StageLong", map->transform());
        game->mapData = map;
        music = GameObject::Create("music")->AddComponent<MusicController>();
        game->musicController = music;
        music->Add(sceneLine);
    }

    static void ChooseSkin(const std::string& id, engine::Color color) {
        engine::PlayerPrefs::SetString("NOTE-InUseCharacter", id);
        engine::PlayerPrefs::SetFloat("NOTE-Color-R-" + id, color.r);
        engine::PlayerPrefs::SetFloat("NOTE-Color-G-" + id, color.g);
        engine::PlayerPrefs::SetFloat("NOTE-Color-B-" + id, color.b);
    }
    // Runs the step to its end, a frame per step so the packaged load can finish.
    void RunSkinStep() {
        engine::Routine routine = game->SetupNoteSkinRoutine();
        for (int step = 0; step < 200 && routine.MoveNext(); ++step) Frames(1);
    }
    static engine::Color ColourOf(const engine::Ref<GameObject>& templ) {
        return templ->GetComponent<BoxBase>()->customColor;
    }
    bool Ticks(GameObject* object) const {
        for (const auto& o : music->listTick)
            if (o.get() == object) return true;
        return false;
    }
    // The one tap line: a fresh copy of the scene's default under the controller at the shooting
    // line, hidden until play starts, ticking with the beat; every other line is hidden.
    void ExpectTheShootingLine() const {
        engine::Transform* line = game->tTapArea.get();
        ASSERT_NE(line, nullptr);
        EXPECT_NE(line, sceneLine->transform());
        EXPECT_EQ(line->parent(), game->transform());
        EXPECT_EQ(line->localPosition(), (engine::Vector3{0, -2.2f, 0}));
        EXPECT_FALSE(line->gameObject()->activeSelf());
        EXPECT_FALSE(sceneLine->activeSelf());
        EXPECT_FALSE(stageArea->activeSelf());
        EXPECT_EQ(map->tapArea.get(), sceneLine);
        EXPECT_EQ(game->GetPerfectArea(false), line);
        EXPECT_TRUE(Ticks(line->gameObject()));
        EXPECT_FALSE(Ticks(sceneLine));
        ASSERT_TRUE(game->tapAreaSprite);
        EXPECT_EQ(game->tapAreaSprite->transform()->parent(), line);
    }
};

TEST_F(ShootingNoteSkinTest, TheDefaultSkinPlaysTheStagesNotesOnAPulsingLineCopiedFromTheScene) {
    for (const std::string id : {"", "default-note"}) {
        SCOPED_TRACE("skin id '" + id + "'");
        ChooseSkin(id, engine::Color(1, 0, 0, 1));
        game->boxSquarePrefab = Tile("BoxSquare", game->transform());
        game->boxSquareLongPrefab = Tile("BoxSquareLong", game->transform());
        RunSkinStep();
        EXPECT_EQ(game->boxSquarePrefab.get(), map->shortNote.get());
        EXPECT_EQ(game->boxSquareLongPrefab.get(), map->longNote.get());
        // No colour for the default skin.
        EXPECT_EQ(ColourOf(map->shortNote), engine::Color::white());
        EXPECT_EQ(ColourOf(map->longNote), engine::Color::white());
        ExpectTheShootingLine();
    }
}

TEST_F(ShootingNoteSkinTest, TheTapLineFadesToAFifthAndBackEverySecondForEver) {
    RunSkinStep();
    ASSERT_TRUE(game->tapAreaSprite);
    engine::SpriteRenderer* sprite = game->tapAreaSprite.get();
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
    Frames(1);  // the pulse counts from the frame after it was made
    for (int cycle = 0; cycle < 3; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        Frames(30);
        EXPECT_GT(sprite->color.a, 0.25f);
        EXPECT_LT(sprite->color.a, 0.95f);
        Frames(30);
        EXPECT_NEAR(sprite->color.a, 0.2f, 0.03f);
        Frames(60);
        EXPECT_NEAR(sprite->color.a, 1.0f, 0.03f);
    }
}

TEST_F(ShootingNoteSkinTest, AChosenPackagedSkinGivesItsNotesInTheStoredColourButNotItsTapArea) {
    const engine::Color colour(0.9f, 0.1f, 0.3f, 1.0f);
    ChooseSkin("neon", colour);
    engine::LogCapture log;
    RunSkinStep();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Character selection khong ton tai"));
    ASSERT_TRUE(game->boxSquarePrefab);
    ASSERT_TRUE(game->boxSquareLongPrefab);
    EXPECT_EQ(game->boxSquarePrefab->name(), "NeonShort");
    EXPECT_EQ(game->boxSquareLongPrefab->name(), "NeonLong");
    EXPECT_EQ(ColourOf(game->boxSquarePrefab), colour);
    EXPECT_EQ(ColourOf(game->boxSquareLongPrefab), colour);
    // The skin object is kept hidden under the controller.
    EXPECT_EQ(game->boxSquarePrefab->transform()->parent()->parent(), game->transform());
    EXPECT_FALSE(game->boxSquarePrefab->transform()->parent()->gameObject()->activeSelf());
    // The stage keeps its notes; the line is still the scene's one sprite, not the skin's.
    EXPECT_EQ(map->shortNote->name(), "StageShort");
    ExpectTheShootingLine();
    EXPECT_EQ(game->tapAreaSprite->color.a, 1.0f);
}

TEST_F(ShootingNoteSkinTest, AMissingSkinLogsAndColoursTheStagesNotes) {
    const engine::Color colour(0.2f, 0.7f, 0.4f, 1.0f);
    ChooseSkin("ghost", colour);
    engine::LogCapture log;
    RunSkinStep();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, kMissingSkinError));
    EXPECT_EQ(game->boxSquarePrefab.get(), map->shortNote.get());
    EXPECT_EQ(game->boxSquareLongPrefab.get(), map->longNote.get());
    EXPECT_EQ(ColourOf(map->shortNote), colour);
    EXPECT_EQ(ColourOf(map->longNote), colour);
    ExpectTheShootingLine();
}

TEST_F(ShootingNoteSkinTest, AStageWithoutNotesOfItsOwnKeepsTheScenesTemplates) {
    map->shortNote = nullptr;
    map->longNote = nullptr;
    GameObject* sceneShort = game->boxSquarePrefab.get();
    GameObject* sceneLong = game->boxSquareLongPrefab.get();
    ChooseSkin("ghost", engine::Color(0.5f, 0.5f, 0.5f, 1));
    RunSkinStep();
    EXPECT_EQ(game->boxSquarePrefab.get(), sceneShort);
    EXPECT_EQ(game->boxSquareLongPrefab.get(), sceneLong);
    EXPECT_EQ(ColourOf(game->boxSquarePrefab), engine::Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
