/*
 * Follows the music of the running play and shows its position on a slider and in two texts. On
 * each update the bar looks up the music controller through the song statics, then its player and
 * song, and passes them to Refresh; if a link in that chain is missing, the widgets keep what they
 * last showed. The skip button uses the same lookup but moves the music through the controller.
 */
#include "songs/MusicTimeBar.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/scene/Prefab.h"
#include "frame/ui/UIFormat.h"
#include "songs/RunningPlay.h"
#include "songs/GameStatic.h"
#include "songs/MusicPlayer.h"
#if __has_include("songs/MusicController.h")
#include "songs/MusicController.h"
// Defined only when the controller's header exists. Without it Update and the skip button do
// nothing, while Refresh still works for a caller that has a player.
#define FOURLANE_HAS_MUSIC_CONTROLLER 1
#endif

namespace {

const bool registered = [] {
    engine::ComponentRegistry::Register<MusicTimeBar>(
        "MusicTimeBar", [](MusicTimeBar& b, const nlohmann::json& j, engine::PrefabContext& ctx) {
            // A widget whose key is absent stays an empty reference, which is why each use below
            // tests it first.
            if (auto it = j.find("sliderTime"); it != j.end()) b.sliderTime = ctx.Resolve<engine::Slider>(*it);
            if (auto it = j.find("txtTimeLeft"); it != j.end()) b.txtTimeLeft = ctx.Resolve<engine::Text>(*it);
            if (auto it = j.find("txtTime"); it != j.end()) b.txtTime = ctx.Resolve<engine::Text>(*it);
            if (auto it = j.find("buttonSkipTime"); it != j.end()) b.buttonSkipTime = ctx.Resolve<engine::Button>(*it);
            b.timeSkip = j.value("timeSkip", b.timeSkip);
        });
    engine::Messages::Register<MusicTimeBar>("OnBtnSkipTimeClick", &MusicTimeBar::OnBtnSkipTimeClick);
    return true;
}();

#ifdef FOURLANE_HAS_MUSIC_CONTROLLER
// The controller's fields may be held by value or behind a pointer or reference.
template <class T>
T* Target(T& value) {
    return &value;
}
// A pointer argument also matches Target(T&), but this overload is more specialised and wins, so
// the result is not a pointer to a pointer.
template <class T>
T* Target(T* value) {
    return value;
}
template <class T>
T* Target(const std::shared_ptr<T>& value) {
    return value.get();
}
template <class T>
T* Target(const engine::Ref<T>& value) {
    return value.get();
}
// Non-const fields pick these over Target(T&).
template <class T>
T* Target(std::shared_ptr<T>& value) {
    return value.get();
}
template <class T>
T* Target(engine::Ref<T>& value) {
    return value.get();
}

// The music controller of the running play, when the song statics store holds a game
// controller that is playing.
MusicController* RunningMusicController() {
    if (!GameStatic::ins) return nullptr;
    RunningPlay* game = GameStatic::ins->gameController.get();
    if (!game || !game->isPlaying()) return nullptr;
    return game->PlayMusicController();
}
#endif

}  // namespace

MusicTimeBar::MusicTimeBar() { (void)registered; }

void MusicTimeBar::Start() {
    if (auto* s = sliderTime.get()) s->SetValueWithoutNotify(0);
    if (auto* t = txtTimeLeft.get()) t->text = "00:00";
    // Refresh keeps writing this text while it is hidden, so it is up to date if it is shown
    // later.
    if (auto* t = txtTime.get()) t->gameObject()->SetActive(false);
    if (auto* b = buttonSkipTime.get()) b->gameObject()->SetActive(false);
}

void MusicTimeBar::Update() {
#ifdef FOURLANE_HAS_MUSIC_CONTROLLER
    MusicController* music = RunningMusicController();
    if (!music) return;
    MusicPlayer* player = Target(music->musicPlayer);
    // Without a clip the player reports time and length as 0, which would be shown as if they were
    // real values.
    if (!player || !player->instSource || !player->instSource->clip()) return;
    const auto* song = Target(music->currentSong);
    if (!song) return;
    Refresh(*player, song->startTime, song->endTime);
#endif
}

void MusicTimeBar::OnBtnSkipTimeClick() {
#ifdef FOURLANE_HAS_MUSIC_CONTROLLER
    MusicController* music = RunningMusicController();
    if (!music) return;
    music->SetTimePlayMusic(music->GetCurrentTimePlay() + timeSkip);
#endif
}

// With playStart 10, playEnd 70 and the music at 25, t is 15 and span is 60, so 45 seconds are
// left and the slider gets 0.25. With playEnd 0 and a clip of 100 seconds, span is 90. Before
// playStart t is negative, and the time left is then longer than the span.
void MusicTimeBar::Refresh(MusicPlayer& player, float playStart, float playEnd) {
    const float t = player.GetTime() - playStart;
    const float span = playEnd > 0 ? playEnd - playStart : player.GetLength() - playStart;
    // Rounded up, so 44.2 seconds left show as 45 and zero appears only when the whole span has
    // been played.
    if (auto* left = txtTimeLeft.get())
        left->text = UIFormat::FormatDurationClock(static_cast<int>(std::ceil(span - t)));
    if (auto* played = txtTime.get()) played->text = FormatPlayedTime(t);
    if (auto* slider = sliderTime.get()) slider->setValue(span > 0 ? t / span : 0.0f);
}

std::string MusicTimeBar::FormatPlayedTime(float seconds) {
    // In float, as the clock is: 0.7 s makes 7 tenths, 12.37 s makes 123.
    const float scaled = seconds * 10.0f;
    const long tenths = static_cast<long>(scaled);  // toward zero
    // The sign is handled apart from the digits, because a whole part of 0 cannot carry it: -0.5
    // gives tenths -5, whole 0 and digit 5, hence "-0.5". For -0.05 tenths is 0, so the text is
    // "0" without a minus.
    const long whole = std::labs(tenths) / 10;
    const long digit = std::labs(tenths) % 10;
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(whole);
    if (digit != 0) text += "." + std::to_string(digit);
    return text;
}
