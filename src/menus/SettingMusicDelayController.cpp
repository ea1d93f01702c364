/*
 * Plays a check song under a scrolling timeline of notes and measures how far the player's taps
 * fall from the notes' times. Start requests the song, and nothing can run until its music has
 * loaded and the note views are built from the chart. The state then goes from PREPARING to
 * PLAYING, where each tap is paired with a nearby note, and to PAUSE near the end of the music.
 * The slider holds the offset to keep: it can take the average of the taps, and saving stores it
 * for the selected output. A replay returns everything to PREPARING.
 */
#include "menus/SettingMusicDelayController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Time.h"
#include "engine/ui/UILayout.h"
#include "menus/LatencyScreenHost.h"
#include "menus/MusicNoteUI.h"
#include "frame/ui/SettingController.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "frame/ui/UIUtils.h"
#include "gameplay/stage/MapData.h"
#include "songs/AssetDeliveryDownload.h"
#include "songs/LevelController.h"
#include "songs/LevelData.h"
#include "songs/MusicPlayer.h"
#include "songs/Song.h"

namespace {

// Rounds down, not towards zero: 12.5 shows as 12ms and -12.5 as -13ms. SaveOffsetTime floors in
// the same way, so the text matches what is stored.
std::string Ms(float value) { return std::to_string(static_cast<long>(std::floor(value))) + "ms"; }

void SetLocalX(engine::Transform* t, float x) {
    if (!t) return;
    engine::Vector3 p = UIUtils::LocalPosition(t);
    p.x = x;
    UIUtils::SetLocalPosition(t, p);
}

// Needs a transform that exists, unlike SetLocalX; the callers have tested their view first.
void SetLocalY(engine::Transform* t, float y) {
    engine::Vector3 p = UIUtils::LocalPosition(t);
    p.y = y;
    UIUtils::SetLocalPosition(t, p);
}

}  // namespace

float SettingMusicDelayController::MusicTime() const {
    MusicPlayer* player = musicPlayer.get();
    return player && isMusicLoaded ? player->GetTime() : 0.0f;
}

void SettingMusicDelayController::Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

// The list can be dragged by hand only once a check has finished. Before and during a check its
// position belongs to Update and OnReplay.
void SettingMusicDelayController::SetManualScroll(bool on) {
    if (engine::ScrollRect* scroll = listNoteScrollRect.get()) scroll->setEnabled(on);
}

void SettingMusicDelayController::SetupSlider() {
    if (engine::Slider* slider = offsetTimeSlider.get()) {
        slider->minValue = -maxOffsetTime;
        slider->maxValue = maxOffsetTime;
    }
}

// ================================================================ lifecycle

void SettingMusicDelayController::Start() {
    // Nothing can start before the music is there.
    Show(btnStart, false);
    // With no song the error is logged and isMusicLoaded stays false, which keeps the start button
    // hidden.
    std::shared_ptr<Song> song = LevelController::ins ? LevelController::ins->GetSong(CHECK_SONG_ID) : nullptr;
    if (song) LoadCheckSong(song);
    else engine::Debug::LogError(std::string("Song check: the catalogue has no song \"") + CHECK_SONG_ID + "\"");
    SetupSlider();
    if (engine::Text* t = minOffsetTimeSliderText.get()) t->text = Ms(-maxOffsetTime);
    if (engine::Text* t = maxOffsetTimeSliderText.get()) t->text = Ms(maxOffsetTime);
    SetManualScroll(false);
}

void SettingMusicDelayController::OnEnable() {
    // OnDisable pauses the music but leaves the state alone, so a check cut short by closing is
    // reset here. While the music is still loading there is nothing to reset.
    if (isMusicLoaded) OnReplay();
    // The range first, so the stored value is not cut to the slider's default range.
    SetupSlider();
    if (engine::Slider* slider = offsetTimeSlider.get()) {
        const float stored = SettingController::GetTimeNoteDelay(SettingController::CurrentAudioOutputDeviceSelected);
        slider->SetValueWithoutNotify(std::clamp(stored, -maxOffsetTime, maxOffsetTime));
    }
    // The slider was set without a notification, so its handler is called by hand to bring
    // offsetTime and the text into line.
    OnOffsetTimeSliderChanged();
    wasBgmPlaying = LatencyScreenHost::Enter();
}

void SettingMusicDelayController::OnDisable() {
    // The check song is paused before Leave is told whether the background music had been playing.
    if (MusicPlayer* player = musicPlayer.get(); player && isMusicLoaded) player->Pause();
    LatencyScreenHost::Leave(wasBgmPlaying);
}

void SettingMusicDelayController::LoadCheckSong(std::shared_ptr<Song> song) {
    if (!song) return;
    // Stays null when no stage is delivered or the stage has no MapData; the chart and the player
    // are then given null.
    MapData* map = nullptr;
    if (std::shared_ptr<engine::Prefab> stage = AssetDeliveryDownload::Instance()->GetMap(*song)) {
        // Only the stage's music and chart are wanted: it stays hidden under the screen.
        if (engine::GameObject* copy = engine::Instantiate(*stage, transform())) {
            copy->SetActive(false);
            stage_ = copy;
            map = copy->GetComponentInChildren<MapData>(true);
        }
    }
    // The chart first: a load that completes at once builds the timeline from it.
    if (LevelData* chart = levelData.get()) {
        const std::string difficulty = LevelController::ins ? LevelController::ins->gameDifficultyText() : "";
        chart->Init(song->id, song->GetFileId() + difficulty, map);
    }
    MusicPlayer* player = musicPlayer.get();
    if (!player) return;
    // The listeners hold a Ref instead of the bare pointer, so an event that arrives after this
    // component is destroyed does nothing. Both are added before LoadSongAudio, since the load can
    // complete inside that call.
    engine::Ref<SettingMusicDelayController> self(this);
    player->onLoadMusicCompleted.AddListener([self] {
        if (SettingMusicDelayController* s = self.get()) s->OnCheckMusicLoaded();
    });
    player->onLoadMusicError.AddListener([self] {
        if (SettingMusicDelayController* s = self.get()) s->OnCheckMusicError();
    });
    player->LoadSongAudio(song, map);
}

void SettingMusicDelayController::OnCheckMusicLoaded() {
    isMusicLoaded = true;
    Show(btnStart, true);
    BuildTimeline();
}

void SettingMusicDelayController::OnCheckMusicError() {
    ToastManager::Instance()->showToast(TextTranslator::Instance()->GetCurrentLanguageText("text_3008", "Failed"));
}

void SettingMusicDelayController::BuildTimeline() {
    // Time 0 lies half a viewport into the timeline, and a note lies at halfWidth + start * speed.
    // With a half width of 400 and a speed of 300, a note at 2 s sits at 1000 and is back at 400
    // once the list has moved for 2 s.
    const float halfWidth = listNoteViewPortRect ? engine::UILayout::Size(listNoteViewPortRect.get()).x / 2.0f : 0.0f;
    const float length = musicPlayer ? musicPlayer->GetLength() : 0.0f;
    engine::RectTransform* timeline = timeLineRect.get();
    if (timeline) timeline->sizeDelta = {halfWidth + length * timeLineSpeed, 10};
    engine::Transform* parent = timeline ? timeline->transform() : transform();
    if (engine::GameObject* dot = dotObjectTemplate.get()) {
        if (engine::GameObject* marker = engine::Instantiate(dot, parent)) {
            marker->SetActive(true);
            SetLocalX(marker->transform(), halfWidth);
        }
    }
    // The views of an earlier build are destroyed first, so that a second load does not double the
    // notes.
    for (auto& view : noteViews)
        if (MusicNoteUI* v = view.get()) engine::Object::Destroy(v->gameObject());
    noteViews.clear();
    const LevelData* chart = levelData.get();
    engine::GameObject* tmpl = musicNoteUITemplate.get();
    if (chart && tmpl) {
        for (std::size_t i = 0; i < chart->boxesOriginal.size(); ++i) {
            const float start = chart->boxesOriginal[i].start_time;
            engine::GameObject* copy = engine::Instantiate(tmpl, parent);
            if (!copy) continue;
            copy->SetActive(true);
            MusicNoteUI* view = copy->GetComponent<MusicNoteUI>();
            if (!view) view = copy->AddComponent<MusicNoteUI>();
            // The index passed is the one in the chart; it can differ from the place in noteViews
            // when a copy could not be made.
            view->SetInfo(this, static_cast<int>(i), start, {halfWidth + start * timeLineSpeed, NOTE_START_HEIGHT, 0});
            noteViews.emplace_back(view);
        }
    }
    // The seconds a note needs to come down from its start height: 600 units at a speed of 300
    // take 2 s.
    timeMoving = NOTE_START_HEIGHT / timeLineSpeed;
}

// ================================================================ the check

void SettingMusicDelayController::StartChecking() {
    if (!isMusicLoaded) return;
    state = DelayCheckState::PLAYING;
    if (MusicPlayer* player = musicPlayer.get()) player->Play();
    Show(btnStart, false);
    Show(btnTouch, true);
}

void SettingMusicDelayController::Update() {
    if (!isMusicLoaded || state != DelayCheckState::PLAYING) return;
    if (engine::RectTransform* content = listNoteContainer.get()) {
        engine::Vector2 p = content->anchoredPosition();
        // Moves the list by the smoothed frame time, which evens out visible jumps; taps are still
        // judged by the music's own time.
        p.x -= timeLineSpeed * engine::Time::smoothDeltaTime();
        content->setAnchoredPosition(p);
    }
    MusicPlayer* player = musicPlayer.get();
    // Ends the check one second early, at 29 s of a 30 s song, while the player is still running.
    if (player && player->GetTime() > player->GetLength() - 1.0f) FinishChecking();
}

void SettingMusicDelayController::FinishChecking() {
    Show(btnSave, true);
    Show(btnTouch, false);
    state = DelayCheckState::PAUSE;
    SetManualScroll(true);
}

void SettingMusicDelayController::HandleTouchInput() {
    if (state == DelayCheckState::PLAYING) RegisterTouch();
}

void SettingMusicDelayController::RegisterTouch() {
    const float t = MusicTime();
    // Milliseconds to seconds: a maxOffsetTime of 500 accepts notes up to 0.5 s either side of the
    // tap.
    const float window = maxOffsetTime / 1000.0f;
    MusicNoteUI* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (auto& ref : noteViews) {
        MusicNoteUI* view = ref.get();
        // A touched note is passed over, so it cannot be counted twice and a quick second tap goes
        // to another note in range.
        if (!view || view->isTouched) continue;
        if (view->startTime < t - window || view->startTime > t + window) continue;
        const float distance = std::fabs(view->startTime - t);
        // Strictly nearer only: among equals the earlier view stays.
        if (distance < bestDistance) {
            best = view;
            bestDistance = distance;
        }
    }
    // A tap with no free note in the window is dropped and leaves the average as it was.
    if (!best) return;
    // Positive means late: a tap at 2.05 s for a note at 2 s adds about 50.
    touchOffsets.push_back((t - best->startTime) * 1000.0f);
    best->OnTouchedNote();
    // At least one offset was added just above, so the division is never by zero.
    const float average = std::accumulate(touchOffsets.begin(), touchOffsets.end(), 0.0f) / touchOffsets.size();
    if (engine::Text* text = offsetText.get()) text->text = "OffsetTime: " + Ms(average);
}

void SettingMusicDelayController::OnOffsetTimeSliderChanged() {
    offsetTime = offsetTimeSlider ? offsetTimeSlider->value() : 0.0f;
    if (engine::Text* t = currentOffsetTimeSliderText.get()) t->text = Ms(offsetTime);
    if (!isMusicLoaded) return;
    const float now = MusicTime();
    for (auto& ref : noteViews) {
        MusicNoteUI* view = ref.get();
        if (!view || !view->IsMoving()) continue;
        // The offset delays the arrival: at a speed of 300, a note at 10 s with an offset of 100
        // ms stands at 300 * (10 + 0.1 - 9.5) = 180 when the music is at 9.5 s, and reaches 0 at
        // 10.1 s.
        SetLocalY(view->transform(), timeLineSpeed * (view->startTime + offsetTime / 1000.0f - now));
    }
}

void SettingMusicDelayController::ApplyOffsetTimeToSlider() {
    float average = 0;
    if (!touchOffsets.empty())
        average = std::accumulate(touchOffsets.begin(), touchOffsets.end(), 0.0f) / touchOffsets.size();
    // Without any taps the average is 0. Unlike in OnEnable, the value is set with a notification.
    if (engine::Slider* slider = offsetTimeSlider.get()) slider->setValue(std::clamp(average, -maxOffsetTime, maxOffsetTime));
}

void SettingMusicDelayController::OnReplay() {
    if (!isMusicLoaded) return;
    const float waiting = defaultNotePosition ? UIUtils::LocalPosition(defaultNotePosition.get()).y : NOTE_START_HEIGHT;
    for (auto& ref : noteViews) {
        MusicNoteUI* view = ref.get();
        if (!view) continue;
        SetLocalY(view->transform(), waiting);
        view->SetText("");
        // Makes the note available to RegisterTouch again.
        view->isTouched = false;
    }
    if (engine::RectTransform* content = listNoteContainer.get()) {
        engine::Vector2 p = content->anchoredPosition();
        p.x = 0;
        content->setAnchoredPosition(p);
    }
    Show(btnStart, true);
    Show(btnSave, false);
    Show(btnTouch, false);
    touchOffsets.clear();
    if (engine::Text* t = offsetText.get()) t->text = "OffsetTime: 0ms";
    if (MusicPlayer* player = musicPlayer.get()) {
        // Paused before the jump to 0, so the song waits at its beginning until StartChecking
        // plays it.
        player->Pause();
        player->ChangeTime(0);
    }
    state = DelayCheckState::PREPARING;
    SetManualScroll(false);
}

void SettingMusicDelayController::SaveOffsetTime() {
    const float value = offsetTimeSlider ? offsetTimeSlider->value() : 0.0f;
    // Stores whole milliseconds, rounded down: 12.7 becomes 12 and -12.3 becomes -13.
    SettingController::SetTimeNoteDelay(std::floor(value), SettingController::CurrentAudioOutputDeviceSelected);
    ToastManager::Instance()->showToast(TextTranslator::Instance()->GetCurrentLanguageText("text_3007", "Successfully"));
}

// A slider value that was not saved is lost, since the next OnEnable reads the stored delay again.
void SettingMusicDelayController::OnClose() { gameObject()->SetActive(false); }
