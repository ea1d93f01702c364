/*
 * Lets the player pick one of two tap-area layouts and then start a song. The choice lives in
 * LevelController's isSelectTapArea1; the select methods write it there first and then repaint
 * through RefreshControlMode. Show has to come before OnPlaySong, because it stores the row whose
 * song is started.
 */
#include "menus/SelectTapAreaControlMode.h"

#include "menus/GameLandscapeSongUI.h"
#include "songs/LevelController.h"

namespace {

// Without a level state layout 1 counts as chosen, so there is still something to paint.
bool Layout1Chosen() { return !LevelController::ins || LevelController::ins->isSelectTapArea1; }

void Colour(const engine::Ref<engine::Image>& image, engine::Color c) {
    if (engine::Image* i = image.get()) i->color = c;
}

}  // namespace

void SelectTapAreaControlMode::Start() { RefreshControlMode(Layout1Chosen()); }

void SelectTapAreaControlMode::Show(GameLandscapeSongUI* row) {
    songUI = row;
    if (engine::GameObject* panel = container.get()) panel->SetActive(true);
}

void SelectTapAreaControlMode::Hide() {
    // The row stays remembered after the panel is hidden.
    if (engine::GameObject* panel = container.get()) panel->SetActive(false);
}

void SelectTapAreaControlMode::OnSelectControlMode1() {
    // With no level state to keep the choice, nothing is repainted either, so the colours never
    // show a choice that was not stored.
    if (!LevelController::ins || LevelController::ins->isSelectTapArea1) return;
    LevelController::ins->isSelectTapArea1 = true;
    RefreshControlMode(true);
}

void SelectTapAreaControlMode::OnSelectControlMode2() {
    if (!LevelController::ins || !LevelController::ins->isSelectTapArea1) return;
    LevelController::ins->isSelectTapArea1 = false;
    RefreshControlMode(false);
}

// Only paints and does not store the choice. The unchosen button is white and not dimmed, unlike
// the unchosen lane images.
void SelectTapAreaControlMode::RefreshControlMode(bool layout1Chosen) {
    const engine::Color one = layout1Chosen ? engine::Color::white() : dimColor;
    const engine::Color two = layout1Chosen ? dimColor : engine::Color::white();
    for (const auto* image : {&left1, &down1, &up1, &right1}) Colour(*image, one);
    for (const auto* image : {&left2, &down2, &up2, &right2}) Colour(*image, two);
    Colour(imageButtonControl1, layout1Chosen ? CHOSEN_BUTTON_COLOR : engine::Color::white());
    Colour(imageButtonControl2, layout1Chosen ? engine::Color::white() : CHOSEN_BUTTON_COLOR);
}

void SelectTapAreaControlMode::OnPlaySong() {
    if (GameLandscapeSongUI* row = songUI.get()) row->StartPlaySong();
}
