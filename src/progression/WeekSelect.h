#pragma once
// WeekSelect: the story week panel of the mode-select screen. It shows one week at a time (title,
// track names, the week's art, high score, lock state) and, past the last local week, the
// promotional week banners; next and previous step through the weeks (wrapping, skipping banner
// weeks that cannot be shown) and the progression strip selects a week directly. The panel keeps
// LevelController::currentWeek current; unlocking and starting a week is the mode-select
// screen's work. While the panel exists its instance is reachable as `ins`; the level state plays
// a preloaded stage's music only while that instance exists and its object is active.
//
// WeekSelectItem: one week's art object, with its track name labels and its character.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "menus/HighScore.h"
#include "services/BannerAds.h"
#include "songs/BPMTick.h"

class Song;

class WeekSelectItem : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> listTrack;
    engine::Ref<engine::GameObject> character;
};

class WeekSelect : public engine::Component {
public:
    static constexpr const char* WEEK_ART_PREFIX = "weekselect/";
    static constexpr const char* DEFAULT_WEEK_ART = "weekselect/Default";

    // The screen's live instance; empty outside the week selection screen.
    static inline engine::Ref<WeekSelect> ins;

    engine::Ref<HighScore> highScore;
    std::vector<engine::Ref<engine::Text>> listTracks;
    engine::Ref<engine::Text> currentWeek;
    engine::Ref<engine::Text> tryWeekText;
    engine::Ref<engine::GameObject> gNextWeek, gPrevWeek;
    engine::Ref<engine::GameObject> gLockWeek, gStartGame;
    engine::Ref<BannerAds> bannerAds;
    engine::Ref<engine::Transform> tWeekItemHolder;
    engine::Ref<BPMTick> bPMTick;
    engine::Ref<engine::GameObject> selectMode;
    engine::Ref<engine::GameObject> btnDownloadWeek;
    engine::Ref<WeekSelectItem> defaultItem;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void NextWeek();
    void PrevWeek();
    void SelectWeek(int week);
    void DownloadWeekData();
    // Redraws the panel for the level state's current week; false when that week cannot be shown.
    bool RefreshWeek();

    WeekSelectItem* currentItem() const { return currentItem_.get(); }

private:
    void ShowTracks(const std::vector<std::shared_ptr<Song>>& songs);
    void RefreshDownloadButton(const std::string& weekId);
    static engine::Routine WeekArt(engine::Ref<WeekSelect> self, std::string weekId);
    static engine::Routine DownloadWeek(engine::Ref<WeekSelect> self, int week);
    engine::Ref<WeekSelectItem> currentItem_;
};

// The prefab loader of WeekSelectItem (the packaged week art).
void RegisterWeekSelectTypes();

struct ModeSelectParts;
// Places the week panel on the mode select screen's story panel: the panel's week title and the
// next and previous week buttons. Starting and unlocking stay with the mode select screen.
void AttachWeekSelect(const ModeSelectParts& parts);
