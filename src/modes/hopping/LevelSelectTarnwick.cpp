/*
 * Builds the mode's song list entirely in code. The scene builder puts up the shared list frame,
 * switches the level state to this mode, then takes each song through two steps: BuildRow creates
 * the row's objects and hands them to a TarnwickSongUI, and FillRow works out the lock state and
 * ad counts and passes them to SetInfo. The row's buttons call back into that TarnwickSongUI
 * through a Ref which is tested on every click.
 */
#include "modes/hopping/LevelSelectTarnwick.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "menus/HighScore.h"
#include "menus/MenuKeyBinding.h"
#include "menus/SelectionListParts.h"
#include "modes/hopping/TarnwickSongUI.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

using namespace screenparts;

namespace Tarnwick {

namespace {

constexpr engine::Color kListColor{0.09f, 0.13f, 0.20f, 1.0f};
constexpr engine::Color kLockedRow{0.20f, 0.20f, 0.24f, 1.0f};
constexpr engine::Color kUnlockedRow{0.16f, 0.30f, 0.42f, 1.0f};
constexpr engine::Color kStarColor{1.0f, 0.82f, 0.20f, 1.0f};
constexpr engine::Vector2 kRowSize{500, 100};
// Rows go down from here by kRowStep: row 0 sits at y 320, row 1 at 208, and the seventh at 320 -
// 6 * 112 = -352. A row is 100 high, so 12 units stay free between neighbours; a taller kRowSize
// needs a larger step.
constexpr float kFirstRowY = 320.0f;
constexpr float kRowStep = 112.0f;

engine::Text* TextAt(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 at,
                     int fontSize, engine::TextAnchor alignment) {
    engine::GameObject* go = CreateRect(name, parent, size, at);
    auto* t = go->AddComponent<engine::Text>();
    t->fontSize = fontSize;
    t->alignment = alignment;
    return t;
}

// One row: the parts a song row shows, wired to its TarnwickSongUI.
TarnwickSongUI* BuildRow(int row, engine::Transform* parent) {
    const float y = kFirstRowY - kRowStep * static_cast<float>(row);
    engine::GameObject* root = CreateRect("Song" + std::to_string(row), parent, kRowSize, {0, y});
    auto* background = root->AddComponent<engine::Image>();
    auto* cell = root->AddComponent<TarnwickSongUI>();
    cell->mainBackground = background;
    cell->backgroundColor = {kLockedRow, kUnlockedRow};
    engine::Transform* t = root->transform();
    cell->indexTxt = TextAt("Index", t, {40, 40}, {-225, 18}, 24, engine::TextAnchor::MiddleCenter);
    cell->songNameTxt = TextAt("Name", t, {300, 36}, {-50, 22}, 26, engine::TextAnchor::MiddleLeft);
    cell->singerTxt = TextAt("Singer", t, {300, 28}, {-50, -8}, 18, engine::TextAnchor::MiddleLeft);
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x -190, -168 and -146; at 16 wide that leaves a gap of 6.
        engine::GameObject* star = CreateRect("Star" + std::to_string(i), t, {16, 16}, {-190.0f + 22.0f * i, -36});
        star->AddComponent<engine::Image>()->color = kStarColor;
        cell->Stars.push_back(star);
    }
    // Shown while the song is unlocked: its high score and the play button.
    engine::GameObject* group = CreateRect("UnlockGroup", t, kRowSize, {0, 0});
    cell->unlockGroup = group;
    engine::Text* score = TextAt("Highscore", group->transform(), {260, 26}, {-70, -36}, 18,
                                 engine::TextAnchor::MiddleLeft);
    score->gameObject()->AddComponent<HighScore>();
    engine::Button* play = CreateButton("PlayButton", group->transform(), {110, 60}, {180, 0}, "Play");
    // The click listeners run long after this function has returned, so they capture a Ref instead
    // of the raw cell pointer and do nothing once it yields null.
    engine::Ref<TarnwickSongUI> ref(cell);
    play->onClick.AddListener([ref] {
        if (TarnwickSongUI* c = ref.get()) c->Play();
    });
    // The key is the number the row shows: row 0 answers to "1". ROWS_SHOWN is 7, so the keys stay
    // single digits.
    play->gameObject()->AddComponent<MenuKeyBinding>()->key = std::to_string(row + 1);
    // Shown while it is locked: the lock, the ad button with the ads still needed and the coin
    // button with the price (each as the song's unlock kind allows).
    engine::Text* lock = TextAt("Lock", t, {90, 26}, {-80, -36}, 18, engine::TextAnchor::MiddleLeft);
    lock->text = "Locked";
    cell->iconLock = lock->gameObject();
    engine::Button* ad = CreateButton("AdButton", t, {110, 60}, {90, 0}, "Watch ad");
    cell->unlockButton = ad->gameObject();
    cell->numAdsRemainText = TextAt("Count", ad->transform(), {60, 24}, {0, -42}, 18, engine::TextAnchor::MiddleCenter);
    ad->onClick.AddListener([ref] {
        if (TarnwickSongUI* c = ref.get()) c->viewAdsToUnlock();
    });
    engine::Button* coin = CreateButton("CoinButton", t, {90, 60}, {195, 0}, "Buy");
    cell->unlockByCoinObject = coin->gameObject();
    cell->numCoinNeedText = TextAt("Price", coin->transform(), {80, 24}, {0, -42}, 18, engine::TextAnchor::MiddleCenter);
    coin->onClick.AddListener([ref] {
        if (TarnwickSongUI* c = ref.get()) c->OnClickUnlockByCoin();
    });
    return cell;
}

// Derives what the row shows from the song and the stored progress of the row's own mode. The song
// must not be null; the scene builder filters those out.
void FillRow(TarnwickSongUI* cell, int row, const std::shared_ptr<Song>& song) {
    const GameMode mode = cell->gameMode;
    // Any one of three things unlocks a row: an online song that costs no ads, an unlock in the
    // progress store, or the song type ADS.
    const bool unlocked = (song->IsOnline && song->costAds == 0) || PlayerProgressStore::IsSongUnlocked(mode, *song) ||
                          song->songType == SongType::ADS;
    // An online song carries its own ad price; the others share one setting.
    const int adsNeeded = song->IsOnline ? song->costAds : GameSettings::ADS_TO_UNLOCK_SONG;
    // The song's own unlock flag brings the count to 0 whatever was watched. Otherwise 3 ads
    // needed and 1 watched leave 2.
    const int adsLeft = song->unlock ? 0 : adsNeeded - PlayerProgressStore::GetSongAdsWatched(mode, song->id);
    cell->SetInfo(std::to_string(row + 1), song, GameStatic::getHighScoreStar(song->id), adsLeft,
                  PlayerProgressStore::IsFavoriteSong(mode, song->id), unlocked, adsNeeded, nullptr);
}

}  // namespace

void BuildLevelSelectTarnwickScene(const engine::Scene&) {
    auto* screen = selectionparts::BuildSongListFrame<TarnwickLevelSelect>("LevelSelectTarnwick", "Ball hop", kListColor, "escape");
    engine::GameObject* root = screen->gameObject();

    LevelController* level = LevelController::ins;
    // Switched only when the mode differs, so reopening the list does not set it again, and before
    // listSong is read below, so the rows come from the list as it stands after the switch.
    if (level && level->gameMode != GameMode::TarnwickFreePlay) level->SetGameMode(GameMode::TarnwickFreePlay);
    engine::GameObject* rows = CreateRect("Rows", root->transform(), {540, 860}, {0, 0});
    int row = 0;
    if (level)
        for (const auto& song : level->listSong) {
            // A null song uses up no row, which keeps the numbers unbroken: for A, null, B the
            // rows are A with index 1 and B with index 2.
            if (!song || row >= TarnwickLevelSelect::ROWS_SHOWN) continue;
            FillRow(BuildRow(row, rows->transform()), row, song);
            ++row;
        }
    // Still 0 when there is no level state, when its list is empty, and when the list holds
    // nothing but null songs.
    if (row == 0) {
        screen->ShowNoSongs();
    }
    CreateCommonPopup();
}

}  // namespace Tarnwick
