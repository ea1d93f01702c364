// As the window draws them: the character test grid a player opens from mode select's
// "Character test" button (the packaged characters, the unlocked ones with their songs
// button, the locked one shaded with its ad button); a character's songs button opens its song
// list over the grid, whose row plays that character's test and comes back to the same list;
// the second test's song list offers the vocal songs, and its play comes back to it;
// and the packaged splash atlas cut into frames on a sprite renderer, whose first frame is the
// sheet's top-left picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameWindowShotFixture.h"
#include "engine/core/GameObject.h"
#include "gameplay/screens/GameUI.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "gameplay/cosmetics/RiloSpriteConverter.h"
#include "menus/CharacterViews.h"
#include "menus/ListCharacterController.h"
#include "menus/CharacterTestSongUIV2.h"
#include "modes/chartest/CharacterTestScreens.h"
#include "modes/chartest/CharacterTestSimulatorGameController.h"
#include "menus/ModeSelectController.h"
#include "songs/LevelController.h"
#include "support/WindowShot.h"

namespace {

using CharacterTestGridShotTest = scenetest::GameWindowShotTest;

TEST_F(CharacterTestGridShotTest, TheCharacterTestButtonOpensTheGridOfThePackagedCharacters) {
    ASSERT_TRUE(EnterModeSelect());
    Press("CharacterTestButton");
    Frames(2);
    const ModeSelectController* screen = ModeSelectController::ins.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentSubScene, ModeSelectController::SUBSCENE_CHARACTER_TEST);
    EXPECT_EQ(LevelController::ins->gameMode, GameMode::CharacterTest);
    ListCharacterController* list = screen->listCharacterController.get();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isLoaded);
    ASSERT_TRUE(list->characterConfig);
    const std::vector<CharacterItemUI*> entries = list->container->GetComponentsInChildren<CharacterItemUI>(false);
    ASSERT_EQ(entries.size(), list->characterConfig->characterData.size());
    ASSERT_GE(entries.size(), 2u);

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/character-test-grid.png", 6, picture));
    int locked = 0, unlocked = 0;
    for (CharacterItemUI* entry : entries) {
        SCOPED_TRACE(entry->data.characterID);
        const bool isUnlocked = PlayerProgressStore::IsCharacterUnlocked(entry->data.characterID);
        ++(isUnlocked ? unlocked : locked);
        // The picture: the figure's skin-coloured head in the icon's rectangle, dimmed while locked.
        ASSERT_TRUE(entry->icon && entry->icon->sprite);
        const engine::Rect icon = RectOf(entry->icon.get());
        const int skin = Count(picture, icon, engine::Color32{255, 224, 189, 255}, 10);
        if (isUnlocked) EXPECT_GT(skin, 100) << "the figure's head";
        else EXPECT_EQ(skin, 0) << "shaded by the lock";
        // The songs button (green) or the ad button (orange), each with its label.
        engine::GameObject* button =
            isUnlocked ? entry->btnDetail.get() : entry->iconLock->transform()->Find("UnlockButton")->gameObject();
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->activeInHierarchy());
        const engine::Rect r = RectOf(button);
        const engine::Color32 colour = isUnlocked ? engine::Color32{51, 158, 92, 255} : engine::Color32{230, 128, 26, 255};
        EXPECT_GT(Count(picture, r, colour, 12), Area(r) / 2);
        EXPECT_GT(Count(picture, r, Light), 20) << "the button's label";
        // The other button is not drawn.
        const engine::GameObject* other =
            isUnlocked ? entry->iconLock.get() : entry->btnDetail.get();
        EXPECT_FALSE(other->activeInHierarchy());
    }
    // The packaged defaults leave one character to unlock.
    EXPECT_GE(unlocked, 1);
    EXPECT_GE(locked, 1);
    // Entries side by side, not over each other.
    const engine::Rect first = RectOf(entries[0]), second = RectOf(entries[1]);
    EXPECT_GE(second.x, first.x + first.width);
}

engine::Vector2 Middle(const engine::GameObject* go) {
    const engine::Rect r = engine::UILayout::ScreenRect(go->GetComponent<engine::RectTransform>());
    return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST_F(CharacterTestGridShotTest, ACharactersSongsOpenOverTheGridAndTheirPlayComesBackToThem) {
    ASSERT_TRUE(EnterModeSelect());
    Press("CharacterTestButton");
    Frames(2);
    ModeSelectController* screen = ModeSelectController::ins.get();
    ASSERT_NE(screen, nullptr);
    ListCharacterController* list = screen->listCharacterController.get();
    ASSERT_TRUE(list && list->isLoaded);
    const std::vector<CharacterItemUI*> entries = list->container->GetComponentsInChildren<CharacterItemUI>(false);
    // The second character (the lane voices' singer), open from the start.
    ASSERT_GE(entries.size(), 2u);
    CharacterItemUI* entry = entries[1];
    const std::string id = entry->data.characterID;
    ASSERT_TRUE(PlayerProgressStore::IsCharacterUnlocked(id));
    ASSERT_FALSE(entry->data.songIds.empty());

    // A finger on its songs button.
    double now = engine::Time::realtimeSinceStartupAsDouble();
    engine::Input::InjectTap(0, Middle(entry->btnDetail.get()), now + 0.01, now + 0.05);
    // The rows are laid out in the frame after the tap's.
    Frames(6);
    CharacterDetailUI* view = CharacterDetailUI::ins.get();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsShown());
    EXPECT_EQ(LevelController::ins->currentCharacterIndex, 1);
    EXPECT_EQ(view->nameText->text, id);
    const std::vector<CharacterTestSongUI*> rows =
        view->listSongContainer->gameObject()->GetComponentsInChildren<CharacterTestSongUI>(false);
    ASSERT_EQ(rows.size(), entry->data.songIds.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->songID, entry->data.songIds[i]);
        EXPECT_EQ(rows[i]->currentCharacter.characterID, id) << "the row plays for the character shown";
    }
    CharacterTestSongUI* row = rows.front();
    engine::GameObject* play = row->transform()->Find("UnlockGroup/PlayButton")->gameObject();
    ASSERT_TRUE(play->activeInHierarchy()) << "the character's first song comes with it";

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/character-test-song-list.png", 6, picture));
    // The row: the unlocked row's colour, the play button with its label, the song's name.
    const engine::Rect cell = RectOf(row);
    ASSERT_TRUE(row->mainBackground);
    const engine::Color32 rowColour{51, 66, 102, 255};
    EXPECT_GT(Count(picture, cell, rowColour, 8), Area(cell) / 4);
    const engine::Rect button = RectOf(play);
    EXPECT_GT(Count(picture, button, Light), 20) << "the play button's label";
    EXPECT_GT(Count(picture, RectOf(row->songNameTxt.get()), Light), 30) << "the song's name";
    EXPECT_GT(Count(picture, RectOf(view->nameText.get()), Light), 30) << "the character's id";
    // The view covers the grid: none of its green songs buttons shows.
    EXPECT_EQ(Count(picture, {0, 0, 540, 960}, engine::Color32{51, 158, 92, 255}, 10), 0);
    EXPECT_GT(Count(picture, RectOf(view->icon.get()), [](engine::Color32 p) { return !Near(p, {31, 33, 51, 255}, 6); }),
              100)
        << "the character's picture";

    // A tap on the row's play: the simulator, waiting at the line for this character.
    now = engine::Time::realtimeSinceStartupAsDouble();
    engine::Input::InjectTap(0, Middle(play), now + 0.01, now + 0.05);
    CharacterTestSimulatorGameController* game = nullptr;
    for (int i = 0; i < 1200 && !(game && game->gameState == GameState::PAUSE_TUTORIAL); ++i) {
        Frames(1);
        game = dynamic_cast<CharacterTestSimulatorGameController*>(GameController::THIS.get());
    }
    ASSERT_NE(game, nullptr) << engine::SceneManager::GetActiveScene().name;
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, SceneController::SCENE_GAME_CHARACTER_TEST());
    ASSERT_EQ(game->gameState, GameState::PAUSE_TUTORIAL);
    EXPECT_EQ(game->currentCharacter.characterID, id);

    // Escape pauses; the pause panel's HOME leaves for the same character's songs.
    engine::Input::InjectKeyDown("escape");
    Frames(1);
    engine::Input::InjectKeyUp("escape");
    Frames(1);
    EXPECT_EQ(game->gameState, GameState::PAUSE);
    Press("Home");
    for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().name != SceneController::SCENE_MODE_SELECT(); ++i)
        Frames(1);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, SceneController::SCENE_MODE_SELECT());
    RunFor(1.0);
    screen = ModeSelectController::ins.get();
    view = CharacterDetailUI::ins.get();
    ASSERT_TRUE(screen && view);
    EXPECT_EQ(screen->currentSubScene, ModeSelectController::SUBSCENE_CHARACTER_TEST);
    ASSERT_TRUE(view->IsShown()) << "back at the list the play was started from";
    EXPECT_EQ(view->data.characterID, id);
    EXPECT_EQ(LevelController::ins->currentCharacterIndex, 1);

    // Escape: the grid; Escape again: the mode buttons (and no question to quit).
    for (const char* expected : {ModeSelectController::SUBSCENE_CHARACTER_TEST, ""}) {
        engine::Input::InjectKeyDown("escape");
        Frames(1);
        engine::Input::InjectKeyUp("escape");
        Frames(1);
        EXPECT_FALSE(view->IsShown());
        EXPECT_EQ(screen->currentSubScene, expected);
    }
    // Opened again, the grid shows without a character's songs over it.
    Press("CharacterTestButton");
    Frames(2);
    EXPECT_FALSE(view->IsShown());
}

TEST_F(CharacterTestGridShotTest, TheSecondTestsSongListPlaysItsVocalSongsAndComesBackToThem) {
    ASSERT_TRUE(EnterModeSelect());
    Press("CharacterTestV2Button");
    for (int i = 0; i < 300 && engine::SceneManager::GetActiveScene().name !=
                                   SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST_V2(); ++i)
        Frames(1);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST_V2());
    // The loading cover it came behind fades.
    RunFor(1.0);
    // A row per song of the mode with a vocal track, in list order.
    std::vector<std::string> vocal;
    for (const auto& song : LevelController::ins->listSong)
        if (song && song->hasVocal) vocal.push_back(song->id);
    ASSERT_FALSE(vocal.empty());
    std::vector<CharacterTestSongUIV2*> rows = engine::FindObjectsOfType<CharacterTestSongUIV2>();
    std::erase_if(rows, [](const CharacterTestSongUIV2* r) { return !r->gameObject()->activeInHierarchy(); });
    std::sort(rows.begin(), rows.end(), [](const SongUI* a, const SongUI* b) {
        return a->transform()->GetSiblingIndex() < b->transform()->GetSiblingIndex();
    });
    std::vector<std::string> shown;
    for (const CharacterTestSongUIV2* row : rows) shown.push_back(row->songID);
    EXPECT_EQ(shown, vocal);

    // The first row's play: the second simulator on that song.
    engine::GameObject* play = rows.front()->transform()->Find("UnlockGroup/PlayButton")->gameObject();
    ASSERT_TRUE(play->activeInHierarchy());
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    engine::Input::InjectTap(0, Middle(play), now + 0.01, now + 0.05);
    GameController* game = nullptr;
    for (int i = 0; i < 1200 && !(game && game->IsGameLoaded() && game->isPlaying()); ++i) {
        Frames(1);
        game = GameController::THIS.get();
    }
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, SceneController::SCENE_GAME_CHARACTER_TEST_V2());
    EXPECT_EQ(game->songID, vocal.front());

    // The pause panel's HOME: the list again; Escape: mode select.
    game->gameUI->OnPauseButtonClick();
    Frames(1);
    Press("Home");
    for (int i = 0; i < 600 && engine::SceneManager::GetActiveScene().name !=
                                   SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST_V2(); ++i)
        Frames(1);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, SceneController::SCENE_LEVEL_SELECT_CHARACTER_TEST_V2());
    RunFor(0.5);
    engine::Input::InjectKeyDown("escape");
    Frames(1);
    engine::Input::InjectKeyUp("escape");
    for (int i = 0; i < 300 && engine::SceneManager::GetActiveScene().name != SceneController::SCENE_MODE_SELECT(); ++i)
        Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, SceneController::SCENE_MODE_SELECT());
}

using SpriteAtlasShotTest = testsupport::WindowShotTest;

TEST_F(SpriteAtlasShotTest, ThePackagedAtlasFirstFrameShowsTheSheetsTopLeftPicture) {
    auto texture = engine::Resources::TryLoad<engine::Texture2D>("Sprites/Skins/StarSplashAtlas");
    auto atlas = engine::Resources::TryLoad<engine::TextAsset>("Sprites/Skins/StarSplashAtlas");
    ASSERT_TRUE(texture && atlas);
    // The colour of the sheet's top-left frame, read from its own middle row.
    engine::Color32 topLeft{0, 0, 0, 0};
    for (int x = 0; x < 32 && topLeft.a == 0; ++x) topLeft = texture->GetPixel(x, 32);
    ASSERT_EQ(topLeft.a, 255);
    // The other frames' colours, which must not show.
    std::vector<engine::Color32> others;
    for (const auto& [fx, fy] : {std::pair{64, 0}, std::pair{0, 64}, std::pair{64, 64}}) {
        engine::Color32 c{0, 0, 0, 0};
        for (int x = 0; x < 32 && c.a == 0; ++x) c = texture->GetPixel(fx + x, fy + 32);
        ASSERT_EQ(c.a, 255);
        others.push_back(c);
    }

    engine::GameObject* go = engine::GameObject::Create("Splash");
    go->SetActive(false);
    go->transform()->setLocalScale({4, 4, 1});
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* converter = go->AddComponent<RiloSpriteConverter>();
    converter->spriteRenderer = renderer;
    converter->texture = texture;
    converter->textAsset = atlas;
    // The first frame stays on screen while the window runs.
    converter->animTime = 60;
    go->SetActive(true);
    Frames(1);
    ASSERT_TRUE(renderer->sprite);

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/atlas-first-frame.png", 4, picture));
    // The sprite stands on its bottom centre at the origin: the frame's square above it.
    const engine::Vector3 foot = camera->WorldToScreenPoint({0, 0, 0});
    const engine::Vector3 head = camera->WorldToScreenPoint({0, 4 * 0.64f, 0});
    const float side = head.y - foot.y;
    const engine::Rect drawn{foot.x - side / 2, foot.y, side, side};
    EXPECT_GT(Count(picture, drawn, topLeft, 16), Area(drawn) / 10);
    for (const engine::Color32& c : others) EXPECT_EQ(Count(picture, drawn, c, 16), 0);
    // Nothing of it below its foot.
    const engine::Rect below{foot.x - side / 2, foot.y - side, side, side - 2};
    EXPECT_EQ(Count(picture, below, topLeft, 16), 0);
}

}  // namespace
