#include "app/GameResets.h"

#include <string>

#include "engine/ProcessReset.h"
#include "frame/BannerArea.h"
#include "frame/BoostState.h"
#include "frame/CanvasHelper.h"
#include "frame/CommonPopup.h"
#include "frame/GameLog.h"
#include "frame/GameSettings.h"
#include "frame/NetworkConnectionStatus.h"
#include "frame/PlayerProgressStore.h"
#include "frame/SceneController.h"
#include "frame/SettingController.h"
#include "frame/StoreClock.h"
#include "gameplay/assists/AutoPlaySkill.h"
#include "gameplay/assists/LuckyItemManager.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/stage/PlayerHealth2.h"
#include "gameplay/TimeMusicTriggerManager.h"
#include "menus/ListNoteResourceCollection.h"
#include "menus/ListSongController.h"
#include "menus/NoticeNewVersionController.h"
#include "progression/WeekSelect.h"
#include "services/AdsManager.h"
#include "services/AnalyticsService.h"
#include "services/BannerAds.h"
#include "services/GSRestAPI.h"
#include "services/GamePlayer.h"
#include "services/GeoCountry.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigService.h"
#include "services/ServiceSettings.h"
#include "songs/DataEventHandler.h"
#include "songs/EventHandler.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"

void RegisterGameResets() {
    using engine::ProcessReset;
    ProcessReset::Register("GameSettings", [] { GameSettings::ResetToDefaults(); });
    ProcessReset::Register("GameLog", [] { GameLog::SetEnabled(false); });
    ProcessReset::Register("Analytics sink", [] { AnalyticsService::InstallAsSink(); });
    ProcessReset::Register("GameController", [] {
        GameController::THIS = nullptr;
        GameController::notDie = false;
        GameController::debugCharacterFlag = false;
        GameController::debugCharacterIndex = 0;
        GameController::SCORE_TOUCHED_PERFECT = 3;
        GameController::SCORE_TOUCHED_GOOD = 2;
        GameController::SCORE_TOUCHED_COOL = 1;
        AutoPlaySkill::TRIGGERED_AUTO_PLAY = false;
    });
    // Scene singletons: raw instances would dangle once their objects are gone.
    ProcessReset::Register("Scene singletons", [] {
        LevelController::ins = nullptr;
        DataEventHandler::ins = nullptr;
        GameStatic::ins = nullptr;
        Rilo::EventHandler::ins = nullptr;
        CommonPopup::ins = nullptr;
        RemoteConfig::ins = nullptr;
        AdsManager::ins = nullptr;
        WeekSelect::ins = nullptr;
        BannerArea::ins = nullptr;
        TimeMusicTriggerManager::instance = nullptr;
        GSRestAPI::Instance = nullptr;
        NetworkConnectionStatus::ins = nullptr;
        NoticeNewVersionController::ins = nullptr;
        PlayerHealth2::ins = nullptr;
        LuckyItemManager::ins = nullptr;
    });
    // This device's player is built from the profile on first use: the next test's profile.
    ProcessReset::Register("Current player", [] { GamePlayer::ResetCurrentPlayer(); });
    ProcessReset::Register("Note theme list", [] { ListNoteResourceCollection::Reset(); });
    ProcessReset::Register("Screen flags and lists", [] {
        PlayerProgressStore::replayScreenShown = false;
        PlayerProgressStore::isFirstHomeBoot = true;
        PlayerProgressStore::loginBonusShown = false;
        PlayerProgressStore::isPlayingTutorial = false;
        SettingController::CurrentAudioOutputDeviceSelected.clear();
        SettingController::maxRefreshRate = -1;
        SceneController::ResetScreenOrientation();
        // Computed from the settings' versions, which were just reset.
        SceneController::ResetSceneNamesForTests();
        ListSongController::listSongIds.clear();
        BannerAds::listWeekBanner.clear();
        BannerArea::heightDevideWidth = 0;
        // The canvas helpers' list, the last screen seen and the screen-change listeners.
        CanvasHelper::ResetScreenState();
        BoostState::ResetBoosts();
    });
    ProcessReset::Register("Store clock", [] { StoreClock::ResetSources(); });
    ProcessReset::Register("Remote config service", [] { RemoteConfigService::Reset(); });
    // The addresses as built, taken at the first registration (before anything changed them).
    static const std::string geoUrl = GeoCountry::GEO_LOOKUP_URL;
    ProcessReset::Register("Service addresses", [] {
        GeoCountry::GEO_LOOKUP_URL = geoUrl;
        ServiceSettings::Reset();
    });
}
