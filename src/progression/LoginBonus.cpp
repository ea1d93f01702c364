/*
 * Reads the login bonus calendar, counts login days and lets the player claim each day's rewards.
 * LoginBonusController picks the first active bonus, counts today, and opens the popup if
 * something is due; the popup makes one LoginBonusItem per day. Claims and counters live in
 * PlayerProgressStore and not in the views, so the master, the items and the Claim button all
 * judge by the same stored state. Counting has to come before the check for due rewards, or
 * today's day would not be offered.
 */
#include "progression/LoginBonus.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameSettings.h"
#include "frame/core/MasterFile.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/stores/StoreClock.h"
#include "frame/stores/StoredDate.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "gameplay/activity/GachaMasterCollection.h"
#include "frame/ui/ExitGamePopup.h"
#include "progression/GachaPopup.h"
#include "progression/RewardReceivedPopup.h"
#include "progression/RewardSystem.h"

using nlohmann::json;

namespace {

std::string Text(const json& j, const char* key) { return MasterFile::Text(j, key); }

// The English text itself is handed over as the lookup content, so rewording it here also changes
// what the translator is asked for.
std::string Translate(const std::string& english) {
    return TextTranslator::Instance()->GetCurrentLanguageTextByContentDefault(english);
}

// Replaces each occurrence and resumes the search after the inserted text, so a replacement that
// contains the pattern is not replaced again. The pattern must not be empty, as an empty one
// matches at every position. "Login Day: {0}" with "{0}" and "3" gives "Login Day: 3".
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

bool LoginBonusMaster::HasRewardToClaim() const {
    // Days missed earlier stay claimable: with a counter of 3 and days 1 and 3 claimed, day 2
    // still makes this true. A day without rewards counts as due as well.
    const int counter = PlayerProgressStore::GetLoginDay(id);
    for (const LoginBonusDayMaster& d : days)
        if (d.day <= counter && !PlayerProgressStore::IsLoginBonusRewardClaimed(id, d.day)) return true;
    return false;
}

// Returns copies in the order of the collection, which matters because the controller takes the
// first one when several windows overlap.
std::vector<LoginBonusMaster> LoginBonusCollection::GetActiveLoginBonuses(GameDateTime now) const {
    std::vector<LoginBonusMaster> active;
    for (const LoginBonusMaster& m : listLoginBonusMasters)
        if (IsInDateWindow(m.startTime, m.endTime, now, "Login bonus " + m.id)) active.push_back(m);
    return active;
}

std::vector<LoginBonusMaster> LoginBonusCollection::GetActiveLoginBonuses() const {
    return GetActiveLoginBonuses(StoreClock::LocalNow());
}

std::shared_ptr<LoginBonusCollection> LoginBonusCollection::Parse(const std::string& text, std::string* error) {
    // The lambda reads one entry. It refuses the entry, with a reason in `why`, when a day is not
    // an object, but a reward that does not read is only logged and dropped, so its day stays in
    // the calendar with the remaining rewards.
    return MasterFile::ParseList<LoginBonusCollection>(
        text, "listLoginBonusMasters", "a login bonus", error,
        [](LoginBonusCollection& collection, const json& m, std::string& why) {
            LoginBonusMaster master;
            master.id = Text(m, "id");
            master.startTime = Text(m, "startTime");
            master.endTime = Text(m, "endTime");
            // A missing or non-array "days" is accepted and leaves the bonus with no days, so it
            // can be active but never has anything to claim.
            if (auto days = m.find("days"); days != m.end() && days->is_array())
                for (const json& d : *days) {
                    if (!d.is_object()) {
                        why = "a day of " + master.id + " is not an object";
                        return false;
                    }
                    LoginBonusDayMaster day;
                    // A missing or non-integer number leaves the default of 1. Claims are stored
                    // under bonus id and day number, so days that share a number within one bonus
                    // also share one claim.
                    if (auto n = d.find("day"); n != d.end() && n->is_number_integer()) day.day = n->get<int>();
                    day.dayText = Text(d, "dayText");
                    // The sprite is looked up only when a name is given; without a sprite, Init
                    // leaves the cell's icon image as it was built.
                    if (const std::string icon = Text(d, "iconReward"); !icon.empty())
                        day.iconReward = engine::Resources::TryLoad<engine::Sprite>(icon);
                    if (auto rewards = d.find("rewards"); rewards != d.end() && rewards->is_array())
                        for (const json& r : *rewards) {
                            std::string rewardWhy;
                            if (auto reward = RewardData::FromJson(r, &rewardWhy))
                                day.rewards.push_back(std::move(reward));
                            else
                                engine::Debug::LogError("Login bonus " + master.id + ": a reward does not read: " +
                                                        rewardWhy);
                        }
                    master.days.push_back(std::move(day));
                }
            collection.listLoginBonusMasters.push_back(std::move(master));
            return true;
        });
}

std::shared_ptr<LoginBonusCollection> LoginBonusCollection::Load() {
    return MasterFile::Load<LoginBonusCollection>(RESOURCE_PATH);
}

// ---------------------------------------------------------------- one day

void LoginBonusItem::Init(const std::string& bonusId, const LoginBonusDayMaster& dayMaster,
                          std::function<void()> callback) {
    // These fields are set first because DayLabel and the claim checks below read them. The day is
    // a copy, but its reward pointers still lead to the same objects as the master's.
    loginBonusId = bonusId;
    day = dayMaster;
    onClaimed = std::move(callback);
    if (engine::Text* t = txtDay.get()) t->text = DayLabel();
    if (engine::Image* image = iconReward.get(); image && day.iconReward) {
        image->sprite = day.iconReward;
        image->preserveAspect = true;
    }
    const bool claimed = PlayerProgressStore::IsLoginBonusRewardClaimed(loginBonusId, day.day);
    if (engine::GameObject* mark = iconRewardClaimed.get()) mark->SetActive(claimed);
    // A claim wins over the counter. With a counter of 3 and day 2 claimed, day 2 gets the claimed
    // colour, day 3 the due colour and day 4 the future colour.
    if (engine::Image* image = iconDay.get()) {
        if (claimed) image->color = loginbonus::kClaimedColor;
        else if (day.day > PlayerProgressStore::GetLoginDay(loginBonusId)) image->color = loginbonus::kFutureColor;
        else image->color = loginbonus::kDueColor;
    }
}

std::string LoginBonusItem::DayLabel() const {
    // The master's own text is used as it stands, untranslated; otherwise day 3 reads as the
    // translated "DAY" followed by " 3".
    return day.dayText.empty() ? Translate("DAY") + " " + std::to_string(day.day) : day.dayText;
}

// The same test as the master's, for this day alone, so the button and the cells agree on what is
// due.
bool LoginBonusItem::HasRewardToClaim() const {
    return !PlayerProgressStore::IsLoginBonusRewardClaimed(loginBonusId, day.day) &&
           day.day <= PlayerProgressStore::GetLoginDay(loginBonusId);
}

void LoginBonusItem::ClaimReward() {
    // Makes a repeated call harmless: once the claim is stored, the second call ends here.
    if (!HasRewardToClaim()) return;
    // The claim is stored before anything is granted, so code that runs during the granting
    // already sees the day as claimed and cannot grant it twice.
    PlayerProgressStore::SetLoginBonusRewardClaimed(loginBonusId, day.day, 1);
    std::vector<std::shared_ptr<IReward>> rewards;
    // Each reward is copied into a new object, so whatever handles it does not work on the
    // instance held by the calendar. Null entries are left out.
    for (const auto& reward : day.rewards)
        if (reward) rewards.push_back(std::make_shared<RewardData>(*reward));
    if (RewardSystem* system = RewardSystem::ins.get()) system->HandleReceivedRewards(rewards);
    else RewardSystem::Apply(rewards);  // no popups here, but the claim is never empty-handed
    // Init is not run again after a claim, so the cell has to take on its claimed look here.
    if (engine::Image* image = iconDay.get()) image->color = loginbonus::kClaimedColor;
    if (engine::GameObject* mark = iconRewardClaimed.get()) mark->SetActive(true);
    // Called last, when the claim is already stored, because the popup's callback asks the store
    // whether the Claim button should stay.
    if (onClaimed) onClaimed();
}

void LoginBonusItem::OnUpdateTextLandguage() {
    if (engine::Text* t = txtDay.get()) t->text = DayLabel();
}

// ---------------------------------------------------------------- the calendar

void LoginBonusPopup::Show(const LoginBonusMaster& bonus) {
    // Keeps its own copy, so the popup does not depend on how long the caller's bonus lives.
    loginBonus = std::make_shared<LoginBonusMaster>(bonus);
    // Cells are built only when the bonus id changes. Reopening the same bonus reuses them, and
    // ClaimReward has already recoloured those claimed in the meantime.
    if (bonus.id != shownLoginBonusId) {
        if (engine::Transform* holder = container.get()) {
            // The old cells must be off the holder before new ones are made: the built-in
            // itemPrefab places a cell by the holder's child count, so seven leftovers would put
            // the first new day at index 7. Items would also return them among the new ones.
            for (int i = holder->childCount() - 1; i >= 0; --i) engine::Object::Destroy(holder->GetChild(i)->gameObject());
            // Destroy takes effect at the frame's end: take the old views off the list now.
            while (holder->childCount() > 0) holder->GetChild(0)->SetParent(nullptr, false);
            engine::Ref<LoginBonusPopup> self(this);
            for (const LoginBonusDayMaster& d : bonus.days) {
                // With no itemPrefab, or when it returns null, the day gets no view; the master
                // still counts it when the button is refreshed.
                LoginBonusItem* item = itemPrefab ? itemPrefab(holder) : nullptr;
                if (!item) continue;
                item->Init(bonus.id, d, [self] {
                    if (LoginBonusPopup* p = self.get()) p->RefreshClaimButton();
                });
            }
        }
        // Needs loginBonus to be set already, since the label's number is looked up by its id.
        OnUpdateTextLandguage();
        shownLoginBonusId = bonus.id;
    }
    gameObject()->SetActive(true);
    RefreshClaimButton();
}

// Reads the cells from the container in child order, which is the order of the bonus's days as
// Show created them.
std::vector<LoginBonusItem*> LoginBonusPopup::Items() const {
    std::vector<LoginBonusItem*> items;
    if (engine::Transform* holder = container.get())
        for (int i = 0; i < holder->childCount(); ++i)
            if (auto* item = holder->GetChild(i)->gameObject()->GetComponent<LoginBonusItem>()) items.push_back(item);
    return items;
}

void LoginBonusPopup::Claim() {
    // Due means first in list order, not lowest number. With days 1 to 3 due, three presses claim
    // them one after another, so each day's rewards are handled on their own.
    for (LoginBonusItem* item : Items())
        if (item->HasRewardToClaim()) {
            item->ClaimReward();
            break;
        }
    // Also covers a press that found no due cell, where no item callback has refreshed the button.
    RefreshClaimButton();
}

void LoginBonusPopup::RefreshClaimButton() {
    // Asks the master and the store, not the cells, so the button is right even for days that have
    // no view. No bonus means no button.
    if (engine::GameObject* button = btnClaim.get()) button->SetActive(loginBonus && loginBonus->HasRewardToClaim());
}

void LoginBonusPopup::Hide() { gameObject()->SetActive(false); }

// Looks at the whole hierarchy, so a popup under a hidden parent counts as closed.
bool LoginBonusPopup::IsOpen() const { return gameObject() && gameObject()->activeInHierarchy(); }

void LoginBonusPopup::OnUpdateTextLandguage() {
    if (!loginBonus) return;
    if (engine::Text* t = loginDayTxt.get())
        t->text = Replace(Translate("Login Day: {0}"), "{0}", std::to_string(PlayerProgressStore::GetLoginDay(loginBonus->id)));
}

void LoginBonusPopup::Awake() {
    InScriptTextTranslatorUI::Awake();
    engine::Ref<LoginBonusPopup> self(this);
    // Registers a question rather than a state: the popup claims the back key only while it exists
    // and is open. The returned id is kept so that OnDestroy can take the entry out again.
    backKeyTaker_ = ExitGamePopup::AddBackKeyTaker([self] {
        const LoginBonusPopup* popup = self.get();
        return popup && popup->IsOpen();
    });
}

void LoginBonusPopup::OnDestroy() {
    // Zero stands for "not registered", so a popup that never registered removes nothing, and
    // clearing the id afterwards prevents a second removal.
    if (backKeyTaker_) ExitGamePopup::RemoveBackKeyTaker(backKeyTaker_);
    backKeyTaker_ = 0;
}

void LoginBonusPopup::Update() {
    // The order of the test matters: a closed popup must not reach TakeBackKeyForPopup, so it
    // leaves the key to others.
    if (IsOpen() && TakeBackKeyForPopup()) Hide();
}

// ---------------------------------------------------------------- the screen's controller

void LoginBonusController::Start() {
    // Cleared first, so a bonus that has ended or been switched off does not linger from an
    // earlier run.
    activeLoginBonus.reset();
    if (GameSettings::IS_LOGIN_BONUS_ENABLED >= 1) {
        // A collection that was assigned beforehand is kept; the packaged one is loaded only when
        // there is none.
        if (!loginBonusCollection) loginBonusCollection = LoginBonusCollection::Load();
        if (loginBonusCollection) {
            const auto active = loginBonusCollection->GetActiveLoginBonuses();
            // Only the first active bonus is used. It is copied out because the list is local to
            // this block.
            if (!active.empty()) activeLoginBonus = std::make_shared<LoginBonusMaster>(active.front());
        }
        if (activeLoginBonus) {
            CalculateLoginBonusReward();
            // The shared flag keeps the popup from opening by itself again on later visits while
            // it stays set. It is checked after the counting above, so a day that became due just
            // now is included.
            if (!PlayerProgressStore::loginBonusShown && activeLoginBonus->HasRewardToClaim()) {
                ShowLoginBonusPopup();
                PlayerProgressStore::loginBonusShown = true;
            }
        }
    }
    if (engine::GameObject* button = btnLoginBonus.get()) button->SetActive(activeLoginBonus != nullptr);
}

void LoginBonusController::CalculateLoginBonusReward() {
    if (!activeLoginBonus) return;
    using namespace std::chrono;
    const GameDateTime last = PlayerProgressStore::GetLastLoginTime();
    // Cutting the time down to midnight makes this a count of calendar days, not of 24-hour spans:
    // a visit at 23:50 and another at 00:10 are one day apart.
    const GameDateTime today = floor<days>(StoreClock::LocalNow());
    const auto elapsed = duration_cast<days>(today - last).count();  // truncated towards zero
    // Adds a single step however long the gap was: after one day or after five, a counter of 2
    // becomes 3. A second visit on the same day gives 0 and adds nothing.
    if (elapsed > 0) {
        const std::string& id = activeLoginBonus->id;
        PlayerProgressStore::SetLoginDay(id, PlayerProgressStore::GetLoginDay(id) + 1);
    }
    PlayerProgressStore::SetLastLoginTime(today);
}

void LoginBonusController::ShowLoginBonusPopup() {
    if (!activeLoginBonus) return;
    if (LoginBonusPopup* popup = loginBonusPopup.get()) popup->Show(*activeLoginBonus);
}

LoginBonusPopup* LoginBonusPopup::BuildBuiltIn(engine::Transform* parent) {
    using namespace screenparts;
    engine::GameObject* root = UIUtils::CreateStretched("LoginBonusPopup", parent);
    // Above a gacha popup that opened by itself on the same visit.
    root->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder + 5;
    root->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.7f};
    auto* popup = root->AddComponent<LoginBonusPopup>();
    engine::GameObject* box = CreateRect("Box", root->transform(), {520, 460}, {0, 0});
    box->AddComponent<engine::Image>()->color = kDialogBox;
    popup->loginDayTxt = AddLabel(CreateRect("LoginDay", box->transform(), {480, 50}, {0, 180}), "");
    engine::GameObject* days = CreateRect("Days", box->transform(), {500, 220}, {0, 30});
    popup->container = days->transform();
    // Days in rows of four.
    popup->itemPrefab = [](engine::Transform* holder) {
        // The index is read before the new cell joins the holder, so it starts at 0. The columns
        // are at x -180, -60, 60 and 180, and each further row is 110 lower: the seventh day has
        // index 6, so it lands at x 60, y -55.
        const int index = holder->childCount();
        const float x = -180.0f + 120.0f * static_cast<float>(index % 4);
        const float y = 55.0f - 110.0f * static_cast<float>(index / 4);
        engine::GameObject* cell = CreateRect("Day" + std::to_string(index + 1), holder, {110, 100}, {x, y});
        auto* item = cell->AddComponent<LoginBonusItem>();
        auto* mark = cell->AddComponent<engine::Image>();
        // The cell's own background serves as the day mark, so the claimed, due and future colours
        // tint the whole cell behind the icon.
        item->iconDay = mark;
        engine::GameObject* icon = CreateRect("Icon", cell->transform(), {56, 56}, {0, 8});
        auto* iconImage = icon->AddComponent<engine::Image>();
        iconImage->color = engine::Color{1, 1, 1, 1};
        iconImage->raycastTarget = false;
        item->iconReward = iconImage;
        engine::Text* label = AddLabel(CreateRect("Day", cell->transform(), {110, 26}, {0, -36}), "");
        label->fontSize = 16;
        label->color = engine::Color{0.1f, 0.1f, 0.1f, 1};
        item->txtDay = label;
        // Created after the icon and the label, so as a later sibling it is drawn over them and
        // dims the full cell. Init and ClaimReward switch it on.
        engine::GameObject* claimed = CreateRect("Claimed", cell->transform(), {110, 100}, {0, 0});
        claimed->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.35f};
        AddLabel(claimed, "OK")->fontSize = 22;
        claimed->SetActive(false);
        item->iconRewardClaimed = claimed;
        return item;
    };
    engine::Ref<LoginBonusPopup> ref(popup);
    engine::Button* claim = DialogButton("LoginBonusClaimButton", box->transform(), {180, 56}, {-100, -170}, "Claim");
    claim->onClick.AddListener([ref] {
        if (LoginBonusPopup* p = ref.get()) p->Claim();
    });
    // Stores the whole button object, so RefreshClaimButton hides the button completely when
    // nothing is due.
    popup->btnClaim = claim->gameObject();
    DialogButton("LoginBonusCloseButton", box->transform(), {180, 56}, {100, -170}, "Close")->onClick.AddListener([ref] {
        if (LoginBonusPopup* p = ref.get()) p->Hide();
    });
    // Returned hidden and without day cells; Show fills the container and makes the popup visible.
    root->SetActive(false);
    return popup;
}
