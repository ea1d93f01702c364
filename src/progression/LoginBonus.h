#pragma once
// The daily login bonus: a calendar of days with rewards. A bonus's login-day counter
// ("login-day-" + id) rises by one on each local calendar day on which the mode select screen's
// LoginBonusController starts with the bonus active; every day whose number is not above the
// counter can be claimed once. The last counted day ("last-time-login") is one value for all
// bonuses, kept in the stores' culture-independent date form.
//
// The collection is a JSON document:
//   {"listLoginBonusMasters": [{"id": "week1", "startTime": "", "endTime": "",
//     "days": [{"day": 1, "dayText": "", "iconReward": "<sprite>", "rewards": [{<reward>}]}]}]}
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UI.h"
#include "frame/core/GameDateTime.h"
#include "frame/text/InScriptTextTranslatorUI.h"
#include "progression/RewardData.h"

class LoginBonusDayMaster {
public:
    int day = 1;
    std::string dayText;
    std::vector<std::shared_ptr<RewardData>> rewards;
    std::shared_ptr<engine::Sprite> iconReward;
};

class LoginBonusMaster {
public:
    std::string id;
    std::vector<LoginBonusDayMaster> days;
    std::string startTime;
    std::string endTime;

    // Some day is due: its number is not above the counter and it is not claimed.
    bool HasRewardToClaim() const;
};

class LoginBonusCollection {
public:
    static constexpr const char* RESOURCE_PATH = "loginbonus/LoginBonusCollection";

    std::vector<LoginBonusMaster> listLoginBonusMasters;

    // The masters whose date window holds `now` (start inclusive, end exclusive, empty open).
    std::vector<LoginBonusMaster> GetActiveLoginBonuses(GameDateTime now) const;
    std::vector<LoginBonusMaster> GetActiveLoginBonuses() const;

    static std::shared_ptr<LoginBonusCollection> Parse(const std::string& text, std::string* error = nullptr);
    // The packaged collection; none when it is missing or does not read (logged).
    static std::shared_ptr<LoginBonusCollection> Load();
};

// The colours of a day's mark.
namespace loginbonus {
inline constexpr engine::Color kClaimedColor{0.5f, 0.5f, 0.5f, 1};
inline constexpr engine::Color kFutureColor{1, 18 / 255.0f, 219 / 255.0f, 1};
inline constexpr engine::Color kDueColor{1, 235 / 255.0f, 4 / 255.0f, 1};
}  // namespace loginbonus

class LoginBonusItem : public InScriptTextTranslatorUI {
public:
    engine::Ref<engine::GameObject> iconRewardClaimed;
    engine::Ref<engine::Text> txtDay;
    engine::Ref<engine::Image> iconReward;
    engine::Ref<engine::Image> iconDay;
    LoginBonusDayMaster day;
    std::string loginBonusId;
    std::function<void()> onClaimed;

    void Init(const std::string& bonusId, const LoginBonusDayMaster& dayMaster, std::function<void()> callback);
    bool HasRewardToClaim() const;
    // Stores the claim and grants the day's rewards: with popups through the scene's
    // RewardSystem, or straight into the stores when the scene has none.
    void ClaimReward();
    void OnUpdateTextLandguage() override;

private:
    std::string DayLabel() const;
};

class LoginBonusPopup : public InScriptTextTranslatorUI {
public:
    engine::Ref<engine::Transform> container;
    // Makes one day view under the container; the built-in popup sets one.
    std::function<LoginBonusItem*(engine::Transform*)> itemPrefab;
    engine::Ref<engine::Text> loginDayTxt;
    engine::Ref<engine::GameObject> btnClaim;
    std::string shownLoginBonusId;
    std::shared_ptr<LoginBonusMaster> loginBonus;

    void Show(const LoginBonusMaster& bonus);
    // Claims the first due day, one per press.
    void Claim();
    void Hide();
    bool IsOpen() const;
    void RefreshClaimButton();
    std::vector<LoginBonusItem*> Items() const;
    void OnUpdateTextLandguage() override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // A popup built in code: a dimmed screen, a box with the counter label, a row of day views,
    // Claim and Close buttons; hidden.
    static LoginBonusPopup* BuildBuiltIn(engine::Transform* parent);

private:
    int backKeyTaker_ = 0;
};

class LoginBonusController : public engine::Component {
public:
    std::shared_ptr<LoginBonusCollection> loginBonusCollection;
    engine::Ref<LoginBonusPopup> loginBonusPopup;
    engine::Ref<engine::GameObject> btnLoginBonus;
    std::shared_ptr<LoginBonusMaster> activeLoginBonus;

    void Start() override;
    // Counts today for the active bonus when it was not counted yet.
    void CalculateLoginBonusReward();
    void ShowLoginBonusPopup();
};
