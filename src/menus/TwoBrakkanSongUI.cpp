/*
 * Puts a choice of side between pressing play on a battle cell and starting the song. BeginPlay
 * hands the cell to the scene's chooser, the chooser writes the side into the level state, and its
 * play button calls back into the same cell's StartPlaySong. The side lives only in
 * LevelController; marks and picture turns are redrawn from it after each pick.
 */
#include "menus/TwoBrakkanSongUI.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/UIUtils.h"
#include "menus/SelectMode.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

void TwoBrakkanSongUI::SetInfo(const std::string& index, std::shared_ptr<Song> newSong, int stars, int numAdsRemain,
                               bool isFavorite, bool isUnlocked, int numAdsToUnlock, ListSongController* list) {
    SongUI::SetInfo(index, std::move(newSong), stars, numAdsRemain, isFavorite, isUnlocked, numAdsToUnlock, list);
    if (engine::Transform* child = transform()->Find(HIGH_SCORE_PATH)) child->gameObject()->SetActive(false);
}

void TwoBrakkanSongUI::BeginPlay() {
    // With no chooser in the scene, the press starts nothing.
    if (TwoBrakkanSongUIDetail* chooser = TwoBrakkanSongUIDetail::ins.get()) chooser->Show(this);
}

void TwoBrakkanSongUI::StartPlaySong() {
    const LevelController* level = LevelController::ins;
    // The difficulty comes from the cell's own selector if it has one, then from the level state,
    // and is normal when neither exists.
    StartPlayWith(gameMode,
                  selectMode ? selectMode->currentDifficultMode : (level ? level->gameDifficultMode : Difficulty::normal),
                  BATTLE_PLAY_EVENT);
}

namespace {

void ShowIcon(const engine::Ref<engine::Image>& ref, const std::shared_ptr<engine::Sprite>& icon) {
    if (engine::Image* image = ref.get()) {
        // The sprite goes in first because the fit receives just the image and sizes it from what
        // it holds.
        image->sprite = icon;
        UIUtils::FitImageHeightToSprite(image);
    }
}

void Turn(const engine::Ref<engine::Image>& ref, bool facing) {
    if (engine::Image* image = ref.get())
        image->transform()->setLocalEulerAngles(engine::Vector3{0, 0, facing ? 0.0f : 180.0f});
}

}  // namespace

void TwoBrakkanSongUIDetail::Show(SongUI* cell) {
    currentSongUI = cell;
    // A cell without a song leaves the previous pictures in place.
    if (cell && cell->song) {
        ShowIcon(character1, cell->song->myCharacterIcon);
        ShowIcon(character2, cell->song->opCharacterIcon);
    }
    // Done before the panel appears, so it opens with the side chosen last time already marked.
    UpdateSelection();
    if (engine::GameObject* panel = container.get()) panel->SetActive(true);
}

void TwoBrakkanSongUIDetail::Hide() {
    if (engine::GameObject* panel = container.get()) panel->SetActive(false);
}

void TwoBrakkanSongUIDetail::UpdateSelection() {
    // Without a level state player 1 is shown as chosen, and a pick has nowhere to be stored.
    const bool player1 = LevelController::ins ? LevelController::ins->isSelectPlayer1 : true;
    if (engine::GameObject* mark = selectCharacter1.get()) mark->SetActive(player1);
    if (engine::GameObject* mark = selectCharacter2.get()) mark->SetActive(!player1);
    Turn(character1, player1);
    Turn(character2, !player1);
}

void TwoBrakkanSongUIDetail::SelectCharacter1() {
    if (LevelController* level = LevelController::ins) level->isSelectPlayer1 = true;
    UpdateSelection();
}

void TwoBrakkanSongUIDetail::SelectCharacter2() {
    if (LevelController* level = LevelController::ins) level->isSelectPlayer1 = false;
    UpdateSelection();
}

void TwoBrakkanSongUIDetail::SelectRandomCharacter() {
    if (picking_) return;
    // The upper bound is exclusive, hence the + 1 that lets 30 be drawn. The count decides the
    // side: 15 picks end on index 14, which is even and gives player 1; 30 end on index 29, player
    // 2.
    const int count = engine::Random::Range(RANDOM_MIN_PICKS, RANDOM_MAX_PICKS + 1);
    lastRandomPicks_ = count;
    // Set before the routine starts, so a second press cannot run two alternations at once.
    picking_ = true;
    StartCoroutine(RandomPicks(engine::Ref<TwoBrakkanSongUIDetail>(this), count));
}

engine::Routine TwoBrakkanSongUIDetail::RandomPicks(engine::Ref<TwoBrakkanSongUIDetail> self, int count) {
    for (int i = 0; i < count; ++i) {
        // The chooser may be destroyed during a wait, so it is fetched anew on each pass and the
        // routine ends if it is gone.
        TwoBrakkanSongUIDetail* chooser = self.get();
        if (!chooser) co_return;
        if (i % 2 == 0)
            chooser->SelectCharacter1();
        else
            chooser->SelectCharacter2();
        co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    }
    // The last pick stands for one more wait before a new random choice is accepted.
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    if (TwoBrakkanSongUIDetail* chooser = self.get()) chooser->picking_ = false;
}

void TwoBrakkanSongUIDetail::PlaySong() {
    // Does nothing if the cell is gone or is not a battle cell.
    if (auto* cell = dynamic_cast<TwoBrakkanSongUI*>(currentSongUI.get())) cell->StartPlaySong();
}
