/*
 * Turns a drag of the slider into preview texts and a release into a single seek. Start subscribes
 * both handlers; a change only redraws the texts, while a release at a new value also moves the
 * running game. Both take the song's range from SongSpan, and lastSliderValue holds the position
 * of the last accepted release, not the last one drawn.
 */
#include "songs/DebugMusicTimebar.h"

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "frame/ui/UIFormat.h"
#include "songs/RunningPlay.h"
#include "songs/GameStatic.h"
#include "songs/MusicController.h"
#include "songs/MusicPlayer.h"
#include "songs/Song.h"

namespace {

RunningPlay* RunningGame() { return GameStatic::ins ? GameStatic::ins->gameController.get() : nullptr; }

std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

void DebugMusicTimebar::Start() {
    engine::Slider* slider = sliderTime.get();
    if (!slider) return;
    // The listeners test a Ref on each call instead of using a bare this, since the slider may
    // still raise events after the bar is gone.
    engine::Ref<DebugMusicTimebar> self(this);
    slider->onValueChanged.AddListener([self](float) {
        if (DebugMusicTimebar* s = self.get()) s->OnTimeSliderChanged();
    });
    slider->onPointerUp.AddListener([self](float) {
        if (DebugMusicTimebar* s = self.get()) s->OnPointerUp();
    });
    lastSliderValue = slider->value();
}

bool DebugMusicTimebar::SongSpan(float& start, float& span) const {
    RunningPlay* game = RunningGame();
    if (!game) return false;
    MusicController* music = game->PlayMusicController();
    std::shared_ptr<Song> song = game->PlaySong();
    if (!song && music) song = music->currentSong;
    if (!song) return false;
    float end = song->endTime;
    // Without a positive endTime the music's length is the end: start 10, endTime 0 and length 130
    // give a span of 120.
    if (end <= 0) {
        MusicPlayer* player = music ? music->musicPlayer.get() : nullptr;
        end = player ? player->GetLength() : 0.0f;
    }
    start = song->startTime;
    span = end - start;
    return true;
}

void DebugMusicTimebar::OnTimeSliderChanged() {
    float start = 0, span = 0;
    if (!sliderTime || !SongSpan(start, span)) return;
    const float p = span * sliderTime->value();
    if (engine::Text* t = txtTime.get()) t->text = FormatPlayedTime(p);
    if (engine::Text* t = txtTimeLeft.get())
        t->text = UIFormat::FormatDurationClock(static_cast<int>(std::ceil(span - p)));
}

void DebugMusicTimebar::OnPointerUp() {
    engine::Slider* slider = sliderTime.get();
    if (!slider) return;
    const float value = slider->value();
    if (value == lastSliderValue) return;
    engine::Debug::Log("sliderTime value changed from " + Number(lastSliderValue) + " to " + Number(value));
    lastSliderValue = value;
    OnTimeSliderChanged();
    float start = 0, span = 0;
    if (!SongSpan(start, span)) return;
    // The seek adds start, the texts do not: start 10, span 120 and value 0.5 seek to 70 but show
    // 60 played.
    if (RunningPlay* game = RunningGame()) game->SeekToTime(start + span * value);
}
