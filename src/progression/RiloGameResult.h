#pragma once
// RiloGameResult: the song result panel of the result scene. It writes the play's summary line
// by line (singer, name and difficulty; score and high score; the judgement counts with the
// accuracy; the top percent), shows VICTORY or LOSE and the coins won, and offers the ways on:
// home, replay, the next song, and unlocking the next or the current song by rewarded ads or
// coins. The buttons that play a song first let the new-version notice ask about the song's
// week. The challenge and food result panels derive from it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/core/GameMode.h"
#include "progression/CoinRewardInfo.h"
#include "services/BannerAds.h"

class Song;

class RiloGameResult : public engine::Component {
public:
    static constexpr const char* INFO_SEPARATOR = " - ";
    static constexpr const char* SCORE_FORMAT = "\nScore:{0} - <color=#FBEF73>High score: {1}</color>";
    static constexpr const char* PERFORMANCE_FORMAT =
        "\n<color=#43FFED>Perfect:{0}</color> - <color=#44FF46>Good:{1}</color> - Cool:{2} - "
        "<color=#B3B3B3>Bad:{3}</color> - <color=#FF5F5F>Misses:{4}</color> - Accuracy:{5}%";
    static constexpr const char* TOP_FORMAT = "\n<color=#4BCEFF>Top {0}% player</color>";
    static constexpr const char* VICTORY_FORMAT = "<color=#FBEF73>{0}</color>";
    static constexpr const char* LOSE_FORMAT = "<color=#FF1300>{0}</color>";
    static constexpr const char* UNLOCKED_ID = "text_3003";
    static constexpr const char* UNLOCKED_TEXT = "Unlocked successfully";
    static constexpr const char* NO_ADS_ID = "text_3001";
    static constexpr const char* NO_ADS_TEXT = "No ads or network is not available, please try again later";
    static constexpr const char* NO_COIN_ID = "text_3004";
    static constexpr const char* NO_COIN_TEXT = "Not enough coin!";
    static constexpr const char* LINE_SOUND = "confirmMenu";
    // A top percent above this shows no top line.
    static constexpr int MAX_TOP_PERCENT_SHOWN = 90;

    // --- set in the scene ---
    engine::Ref<engine::Text> txtResult;
    engine::Ref<BannerAds> banner;
    engine::Ref<engine::GameObject> btnHome, btnNext, btnUnlockAndNext, btnReplay, btnUnlockAndReplay,
        btnUnlockByCoinAndNext;
    engine::Ref<engine::Text> txtNumAdsRemainCurrentSong, txtNumAdsRemainNextSong, txtNumCoinNeedNextSong;
    engine::Ref<engine::Text> gameResultText;
    engine::Ref<CoinRewardInfo> coinRewardInfo;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::GameObject> songTemplate, landscapeSongTemplate, shootingSongTemplate;

    // --- run time ---
    // The text routine ran to its end.
    bool isShown = false;
    bool isRecommendShown = false;
    // The songs recommended (their cells come with the song lists; until then they are logged).
    std::vector<std::string> recommendedSongIds;
    // The summary lines, in the order they appear (tests and the headless run read them).
    std::vector<std::string> resultLines;

    virtual void OnClickBtnUnlockAndNext();
    virtual void OnClickBtnReplay();
    void Start() override;
    virtual engine::Routine ResultTextRoutine();
    virtual void OnClickButtonUnlockByCoinAndNext();
    virtual void UpdateButtons();
    virtual void OnClickBtnNext();
    void OnClickBtnHome();
    void OnClickBtnUnlockAndReplay();

    void OnEnable() override;

    // The four summary lines of the current play (info, score, performance, top).
    struct Lines {
        std::string info, score, performance, top;
        int topPercent = 0;
    };
    static Lines MakeLines();
    // Fills the recommended songs once.
    void ShowRecommendedSongs();
    engine::Routine PanelReplayRoutine();

    // "{0}", "{1}", ... replaced by the arguments in order.
    static std::string Fill(std::string format, const std::vector<std::string>& args);
    // Ads still needed to unlock a song in a mode (0 for a song the catalogue unlocks).
    static int AdsRemaining(const Song& song, GameMode mode);
    static bool IsUnlocked(const Song& song, GameMode mode);

private:
    // The new-version notice (when there is one) asks first; `action` runs after.
    void ThroughNewVersionNotice(const std::shared_ptr<Song>& song, void (RiloGameResult::*action)());
    void DoNext();
    void DoReplay();
    void DoUnlockAndNext();
    void DoUnlockAndReplay();
    void DoUnlockByCoinAndNext();
    // A rewarded ad for the song; on the reward it goes on to the next song or replays this one.
    void UnlockByAd(std::shared_ptr<Song> song, bool thenNext);
};
