/*
 * Lays out the challenge nodes as a scrolling tree of items, and takes a tapped achievement
 * through its detail panel to a loading game scene. BuildRoadMap walks the nodes from the start
 * node, marks which may be played and makes the items; a tap on an achievement first stores the
 * scroll position and then opens the panel. The play button goes through an optional rewarded ad,
 * an optional network check, the start itself and then LoadRoutine, which ends in
 * LoadChallengeScene. The panel's starting_ flag holds off a second start from the first step
 * until a failure clears it. The chosen play mode sits in LevelController, while the playing
 * challenge and the scroll value are statics of BaseChallenge, so they outlive the screen.
 */
#include "modes/challenge/ChallengeScreens.h"

#include <algorithm>

#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Prefab.h"
#include "frame/ui/ScreenParts.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/core/NetworkConnectionStatus.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/TabController.h"
#include "frame/ui/TabHeader.h"
#include "frame/ui/ToastManager.h"
#include "progression/AchievementFilters.h"
#include "services/AdsManager.h"
#include "songs/AssetDeliveryDownload.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

// Raised once a start is certain. The failure exits of LoadRoutine and LoadChallengeScene take it
// down again, and ChallengeController::Start does so when the road map opens.
void ShowOverlay() {
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
}

void HideOverlay() {
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
}

// The fallback is shown as it is when there is no translator; with no toast manager the message is
// dropped silently.
void Toast(const std::string& id, const std::string& fallback) {
    const TextTranslator* translator = TextTranslator::Instance();
    const std::string text = translator ? translator->GetCurrentLanguageText(id, fallback) : fallback;
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text, false, {});
}

// A borrowed pointer that may be null, so callers test it before they report.
IChallengeEvent* ChallengeEvents() { return AnalyticsEvents::Instance().ChallengeEvents.get(); }

// The achievement's song id: the one its song filter names, else the filter's song of the list.
std::string SongIdOf(const ChallengeAchievement& achievement) {
    if (achievement.songFilter && achievement.songFilter->targetSpecificSong) return achievement.songFilter->songId;
    return achievement.SongId();
}

// The opponent character's icon of the achievement's song; null without one.
std::shared_ptr<engine::Sprite> OpponentIconOf(const ChallengeAchievement& achievement) {
    const LevelController* level = LevelController::ins;
    if (!level) return nullptr;
    const std::shared_ptr<Song> song = level->GetSong(SongIdOf(achievement));
    return song ? song->opCharacterIcon : nullptr;
}

// An unset or dead reference is skipped, so a template may leave out optional parts.
void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* go = ref.get()) go->SetActive(on);
}

// Changes only the alpha and leaves the object active, so it keeps its place in the layout.
void SetAlpha(const engine::Ref<engine::Image>& ref, float alpha) {
    if (engine::Image* image = ref.get()) image->color.a = alpha;
}

engine::RectTransform* RectOf(engine::Component* c) {
    return c ? c->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

// ---- one achievement of a node ----

void ChallengeAchievementItemController::Show(std::shared_ptr<ChallengeAchievement> achievement,
                                              const std::string& challengeId) {
    achievement_ = std::move(achievement);
    challengeId_ = challengeId;
    // The members are already replaced here, so a null achievement leaves the old picture and
    // title on view while Achievement() returns null.
    if (!achievement_) return;
    // The two flags pick the badge: passed by play shows collectedIcon alone, passed by an ad
    // shows byPassIcon alone, and with neither flag both stay hidden.
    const bool passed = achievement_->IsGotOver(challengeId_);
    const bool byAds = achievement_->IsGotOverByAds(challengeId_);
    if (engine::Image* image = icon.get()) {
        image->sprite = OpponentIconOf(*achievement_);
        image->preserveAspect = true;
        image->color.a = passed ? kPassedIconAlpha : kNotPassedIconAlpha;
        // Without a picture there is nothing to draw (a plain white box would stand in).
        image->setEnabled(image->sprite != nullptr);
    }
    SetActive(collectedIcon, passed && !byAds);
    SetActive(byPassIcon, byAds);
    if (engine::Text* title = txtTitle.get()) title->text = achievement_->Title();
}

// The item does not open the panel itself; the listener added in ChallengeItemController::Show
// does, because the node knows both the challenge and the panel.
void ChallengeAchievementItemController::OnClick() { OnPlayingChallengeEvent.Invoke(achievement_); }

// ---- one node ----

void ChallengeItemController::Show(std::shared_ptr<BaseChallenge> challenge, const ChallengeItemPosition& position,
                                   engine::Ref<ChallengeAchievementDetail> detail) {
    challenge_ = std::move(challenge);
    position_ = position;
    detail_ = detail;
    if (!challenge_) return;
    // A connector points towards a neighbour: the left end of a fork shows only its right one, the
    // right end only its left one, a centre branch both, and a node standing alone none.
    const bool leftShown = position == ChallengeItemPosition::Right() || position == ChallengeItemPosition::Center();
    const bool rightShown = position == ChallengeItemPosition::Left() || position == ChallengeItemPosition::Center();
    SetAlpha(left, leftShown ? kShownConnectorAlpha : kHiddenConnectorAlpha);
    SetAlpha(right, rightShown ? kShownConnectorAlpha : kHiddenConnectorAlpha);
    SetActive(lockObject, challenge_->Locked());
    SetActive(bottom, challenge_->HasNextChallenge());
    if (engine::Text* name = txtName.get()) name->text = challenge_->id;

    engine::Transform* container = challengeAchievementContainer.get();
    if (!container) return;
    // The old items go (the template stays, first).
    std::vector<engine::GameObject*> old;
    for (int i = 0; i < container->childCount(); ++i) {
        engine::GameObject* child = container->GetChild(i)->gameObject();
        if (child != achievementItemTemplate.get()) old.push_back(child);
    }
    for (engine::GameObject* child : old) {
        child->SetActive(false);
        // Unparenting takes the item out of the container at once, so AchievementItems() cannot
        // count it, whenever Destroy takes effect.
        child->transform()->SetParent(nullptr, false);
        engine::Object::Destroy(child);
    }
    engine::GameObject* itemTemplate = achievementItemTemplate.get();
    if (!itemTemplate) return;
    const auto& achievements = challenge_->ChallengeAchievements();
    const float width = 76.0f;
    // Centres the row on the container: three achievements give x = -76, 0 and 76, two give -38
    // and 38. The size is cast after the subtraction, but an empty list never uses the value
    // because the loop does not run.
    const float first = -width * static_cast<float>(achievements.size() - 1) / 2.0f;
    // The listeners hold this weak reference instead of a raw pointer, so a tap that arrives after
    // the node is gone does nothing.
    engine::Ref<ChallengeItemController> self(this);
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        engine::GameObject* copy = engine::Instantiate(itemTemplate, container);
        copy->setName("Achievement" + std::to_string(i + 1));
        // Index 0 belongs to the template, so achievement i goes to i + 1; AchievementItems()
        // relies on this sibling order to return list order.
        copy->transform()->SetSiblingIndex(static_cast<int>(i) + 1);
        if (auto* rect = copy->GetComponent<engine::RectTransform>())
            rect->setAnchoredPosition({first + width * static_cast<float>(i), rect->anchoredPosition().y});
        // The template is kept inactive and its copy starts the same way, so it has to be switched
        // on.
        copy->SetActive(true);
        auto* item = copy->GetComponent<ChallengeAchievementItemController>();
        if (!item) continue;
        item->Show(achievements[i], challenge_->id);
        item->OnPlayingChallengeEvent.AddListener([self](std::shared_ptr<ChallengeAchievement> achievement) {
            ChallengeItemController* node = self.get();
            if (!node) return;
            // Raised before the panel opens, so that the road map's listener stores the scroll
            // position while the map is still as the player left it.
            node->OnChallengeItemClickedEvent.Invoke();
            if (ChallengeAchievementDetail* panel = node->detail_.get()) panel->Show(node->challenge_, achievement);
        });
    }
}

void ChallengeItemController::OnChallengeItemClickedCallback() { OnChallengeItemClickedEvent.Invoke(); }

// Reads the items back from the container instead of keeping a second list; the template and
// inactive children are left out.
std::vector<ChallengeAchievementItemController*> ChallengeItemController::AchievementItems() const {
    std::vector<ChallengeAchievementItemController*> out;
    engine::Transform* container = challengeAchievementContainer.get();
    if (!container) return out;
    for (int i = 0; i < container->childCount(); ++i) {
        engine::GameObject* child = container->GetChild(i)->gameObject();
        if (child == achievementItemTemplate.get() || !child->activeSelf()) continue;
        if (auto* item = child->GetComponent<ChallengeAchievementItemController>()) out.push_back(item);
    }
    return out;
}

// ---- the detail panel ----

ChallengeAchievementDetail::ChallengeAchievementDetail() {
    // The static initialiser runs once, at the first construction, however many panels are made.
    // The strings are the names by which messages find the methods, so renaming a method must not
    // change its string without changing the senders too.
    static const bool registered = [] {
        using engine::Messages;
        using C = ChallengeAchievementDetail;
        Messages::Register<C>("OnPlayButtonClicked", &C::OnPlayButtonClicked);
        Messages::Register<C>("SelectNoteDownMode", &C::SelectNoteDownMode);
        Messages::Register<C>("SelectNoteUpMode", &C::SelectNoteUpMode);
        Messages::Register<C>("SelectTarnwickMode", &C::SelectTarnwickMode);
        Messages::Register<C>("SelectShootingGameMode", &C::SelectShootingGameMode);
        Messages::Register<C>("Hide", &C::Hide);
        return true;
    }();
    (void)registered;
}

void ChallengeAchievementDetail::Show(std::shared_ptr<BaseChallenge> challenge,
                                      std::shared_ptr<ChallengeAchievement> achievement) {
    challenge_ = std::move(challenge);
    achievement_ = std::move(achievement);
    // With either part null the panel is neither filled nor opened, and the play button's own
    // check then refuses to start.
    if (!challenge_ || !achievement_) return;
    if (engine::Text* description = txtDescription.get()) description->text = achievement_->Description();
    if (engine::Text* title = txtTitle.get()) title->text = achievement_->Title();
    SetActive(adsIcon, achievement_->IsGotOverByAds(challenge_->id));
    gameObject()->SetActive(true);
    if (engine::Image* image = imgIcon.get()) {
        image->sprite = OpponentIconOf(*achievement_);
        image->preserveAspect = true;
        image->setEnabled(image->sprite != nullptr);
    }
    const std::vector<GameMode> modes = achievement_->GameModes();
    // Opening an achievement resets the play mode to the first one it offers, so a choice made for
    // another achievement does not carry over. It must come before ShowModeTabs, which reads the
    // mode back to light the tab.
    if (LevelController* level = LevelController::ins) level->gameModeChallenge = modes.front();
    ShowModeTabs();
    const Difficulty difficulty = achievement_->DifficultMode();
    SetActive(gameDificultModeEasy, difficulty == Difficulty::easy);
    SetActive(gameDificultModeNormal, difficulty == Difficulty::normal);
    SetActive(gameDificultModeHard, difficulty == Difficulty::hard);
    SetActive(gameDificultModeHell, difficulty == Difficulty::hell);
}

void ChallengeAchievementDetail::Hide() { gameObject()->SetActive(false); }

// Two separate states are set per tab: the game object is active if the achievement offers the
// mode, and the tab is lit if that mode is chosen. With FreePlay and FreePlayNoteUp offered and
// FreePlay chosen, two tabs show and noteDownButton is lit.
void ChallengeAchievementDetail::ShowModeTabs() {
    const std::vector<GameMode> modes = achievement_ ? achievement_->GameModes() : std::vector<GameMode>{};
    const GameMode chosen = LevelController::ins ? LevelController::ins->gameModeChallenge : GameMode::FreePlay;
    const std::pair<engine::Ref<TabHeader>*, GameMode> tabs[] = {
        {&noteDownButton, GameMode::FreePlay},
        {&noteUpButton, GameMode::FreePlayNoteUp},
        {&tarnwickButton, GameMode::TarnwickFreePlay},
        {&shootingGameButton, GameMode::FreePlayShottingGame},
    };
    for (const auto& [ref, mode] : tabs) {
        TabHeader* tab = ref->get();
        if (!tab) continue;
        const bool offered = std::find(modes.begin(), modes.end(), mode) != modes.end();
        tab->gameObject()->SetActive(offered);
        if (offered) tab->setActive(mode == chosen);
    }
}

// The choice is kept in LevelController, not in the panel, and the tabs are redrawn from there;
// without a LevelController a tap changes nothing.
void ChallengeAchievementDetail::SelectMode(GameMode mode) {
    if (LevelController* level = LevelController::ins) level->gameModeChallenge = mode;
    ShowModeTabs();
}

void ChallengeAchievementDetail::SelectNoteDownMode() { SelectMode(GameMode::FreePlay); }
void ChallengeAchievementDetail::SelectNoteUpMode() { SelectMode(GameMode::FreePlayNoteUp); }
void ChallengeAchievementDetail::SelectTarnwickMode() { SelectMode(GameMode::TarnwickFreePlay); }
void ChallengeAchievementDetail::SelectShootingGameMode() { SelectMode(GameMode::FreePlayShottingGame); }

void ChallengeAchievementDetail::OnPlayButtonClicked() {
    // starting_ stays set while a start is loading, so more presses are ignored until it fails or
    // the scene changes.
    if (!challenge_ || !achievement_ || starting_) return;
    if (!achievement_->IsGotOverByAds(challenge_->id)) {
        PlayChallenge();
        return;
    }
    // Passed by an ad before: a replay costs another rewarded ad.
    GameLog::Log("REQUIRE ADS!!!");
    // Reported before the ads manager is looked up, so the event counts the request for an ad,
    // including requests that end in the toast.
    if (IChallengeEvent* events = ChallengeEvents()) events->OnWatchAdsToPlay(challenge_->id, achievement_->Id());
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        Toast(NO_ADS_TEXT_ID, NO_ADS_TEXT);
        return;
    }
    // The ad can outlast the panel, so the callback goes through a weak reference; PlayChallenge
    // then repeats the guards, as the panel's state may have changed meanwhile.
    engine::Ref<ChallengeAchievementDetail> self(this);
    ads->ShowRewardedAd(
        [self] {
            if (ChallengeAchievementDetail* panel = self.get()) panel->PlayChallenge();
        },
        [] { Toast(NO_ADS_TEXT_ID, NO_ADS_TEXT); }, nullptr);
}

void ChallengeAchievementDetail::PlayChallenge() {
    if (!challenge_ || !achievement_ || starting_) return;
    // Only the value 1 asks for the network check; with other values the start goes ahead straight
    // away.
    if (GameSettings::ONLINE_CHECK_MODE == 1) {
        NetworkConnectionStatus* network = NetworkConnectionStatus::ins.get();
        if (!network) {
            Toast(NO_ADS_TEXT_ID, NO_ADS_TEXT);
            return;
        }
        engine::Ref<ChallengeAchievementDetail> self(this);
        // The answer may come later, and starting_ is still false until then. StartChallengeGame
        // therefore tests the flag again, so two answers cannot start the song twice.
        network->checkNetwork([self](bool connected) {
            ChallengeAchievementDetail* panel = self.get();
            if (!panel) return;
            if (!connected) {
                Toast(NO_ADS_TEXT_ID, NO_ADS_TEXT);
                return;
            }
            panel->StartAndSetPlaying();
        });
        return;
    }
    StartAndSetPlaying();
}

// StartChallengeGame returns nothing, so starting_ tells whether it passed its guards. A refused
// start, such as an achievement without a song, must not become the playing challenge. LoadRoutine
// yields before any step that clears the flag.
void ChallengeAchievementDetail::StartAndSetPlaying() {
    if (!challenge_ || !achievement_) return;
    StartChallengeGame();
    if (starting_) challenge_->SetPlayingChallenge(achievement_);
}

void ChallengeAchievementDetail::StartChallengeGame() {
    if (!challenge_ || !achievement_ || starting_) return;
    LevelController* level = LevelController::ins;
    const std::string songId = SongIdOf(*achievement_);
    // Checked before starting_ is set, so a failure here leaves the panel usable with nothing to
    // undo.
    if (!level || songId.empty()) {
        engine::Debug::LogError("ChallengeAchievementDetail: achievement \"" +
                                engine::Debug::Printable(achievement_->Id()) + "\" has no song to start");
        return;
    }
    // From here on each exit that calls off the start has to clear this flag and hide the overlay,
    // or the play button stays dead behind the loading screen.
    starting_ = true;
    // Difficulty and character swap are written before StartGame, so they are in place when it
    // runs.
    level->gameDifficultMode = achievement_->DifficultMode();
    level->isSwapCharacter = false;
    level->StartGame(GameMode::Challenge, songId, false);
    if (AudioManager2* audio = AudioManager2::Instance()) {
        audio->StopBGM();
        audio->PlaySFX("confirmMenu", "", -1);
    }
    ShowOverlay();
    // The challenge and achievement are handed over as they are now, so a later Show on the panel
    // cannot switch what is being loaded.
    StartCoroutine(LoadRoutine(challenge_, achievement_));
    if (IChallengeEvent* events = ChallengeEvents()) events->OnStartedChallenge(challenge_->id, achievement_->Id());
}

// The parameters are shared pointers by value on purpose: the coroutine frame keeps its own copies
// across each co_yield, where references could outlive what they refer to.
engine::Routine ChallengeAchievementDetail::LoadRoutine(std::shared_ptr<BaseChallenge> challenge,
                                                        std::shared_ptr<ChallengeAchievement> achievement) {
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    LevelController* level = LevelController::ins;
    const std::shared_ptr<Song> song = level ? level->GetSong(SongIdOf(*achievement)) : nullptr;
    // StartChallengeGame only checked that an id exists; whether the catalogue has the song is
    // found out here, and a miss undoes the overlay and the flag.
    if (!song) {
        engine::Debug::LogError("ChallengeAchievementDetail: no song \"" +
                                engine::Debug::Printable(SongIdOf(*achievement)) + "\" in the catalogue");
        HideOverlay();
        starting_ = false;
        co_return;
    }
    if (!song->isIncludeInBuild) {
        AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
        co_yield delivery->CheckAndDownloadMap(song, true, true);
        // The yield hands back no result, so success is read from IsLoaded afterwards; a failed
        // download shows its popup and frees the play button.
        if (!delivery->IsLoaded(*song)) {
            SceneController::DownloadSongFailPopup(*song);
            HideOverlay();
            starting_ = false;
            co_return;
        }
    }
    // The scene loads without an interstitial in three cases: too few plays so far, an achievement
    // passed by an ad, or no ads manager.
    AdsManager* ads = AdsManager::ins.get();
    // The rewarded ad that paid for this play was just watched: no interstitial on top.
    if (PlayerProgressStore::GetGamePlayCount() < GameSettings::SCENE_ADS_MIN_PLAY_COUNT ||
        achievement->IsGotOverByAds(challenge->id) || !ads) {
        LoadChallengeScene();
        co_return;
    }
    engine::Ref<ChallengeAchievementDetail> self(this);
    // The two callbacks share the work: the first loads the scene only if no ad was shown, and
    // after a shown ad the load is left to the second.
    ads->ShowAdsAndLoading(
        false,
        [self](bool shown) {
            if (ChallengeAchievementDetail* panel = self.get(); panel && !shown) panel->LoadChallengeScene();
        },
        [self] {
            if (ChallengeAchievementDetail* panel = self.get()) panel->LoadChallengeScene();
        });
}

void ChallengeAchievementDetail::LoadChallengeScene() {
    // The scene name is settled only now, after the waits and ads, and the orientation is set for
    // it before the load is requested.
    const std::string scene = LevelController::GetSceneGameChallengeName();
    lastRequestedScene = scene;
    SceneController::SetScreenOrientation(scene);
    if (!engine::SceneManager::LoadSceneAsync(scene)) {
        // A build without that challenge scene: the start is called off and the panel stays usable.
        engine::Debug::LogError("ChallengeAchievementDetail: no scene \"" + engine::Debug::Printable(scene) + "\"");
        HideOverlay();
        starting_ = false;
    }
}

// ---- the road map ----

ChallengeController::ChallengeController() {
    // Registered once for the type, as in the detail panel; the strings must match what the
    // buttons send.
    static const bool registered = [] {
        using engine::Messages;
        using C = ChallengeController;
        Messages::Register<C>("OnBack", &C::OnBack);
        Messages::Register<C>("Hide", &C::Hide);
        Messages::Register<C>("Show", &C::Show);
        return true;
    }();
    (void)registered;
}

void ChallengeController::Start() {
    SceneController::Start();
    // Set before Show so that later enables lay the map out again; see OnEnable.
    started_ = true;
    Show();
    HideOverlay();
}

void ChallengeController::OnEnable() {
    // An enable that comes before Start is skipped, because Start lays out the map itself and the
    // work would be done twice.
    if (started_) Show();
}

void ChallengeController::Update() {
    if (hasRestoredScroll) return;
    // Set even when there is nothing to restore, so the scroll is tried on the first update only
    // and later updates leave the player's own scrolling alone.
    hasRestoredScroll = true;
    if (!BaseChallenge::PlayingChallenge) return;
    engine::Ref<ChallengeController> self(this);
    // The getter gives 0 once the controller is gone, the setter checks its reference too, and
    // SetLink ties the tween to this component.
    engine::Tween::To([self] { return self ? self->VerticalScrollValue() : 0.0f; },
                      [self](float v) {
                          if (ChallengeController* c = self.get()) c->SetVerticalScrollValue(v);
                      },
                      BaseChallenge::VerticalMapScrollValue, kScrollRestoreSeconds)
        ->SetLink(this);
}

void ChallengeController::Show() {
    gameObject()->SetActive(true);
    // The detail panel is closed on each showing, so the map does not reopen with an old
    // achievement on top.
    if (ChallengeAchievementDetail* detail = challengeAchievementDetail.get()) detail->gameObject()->SetActive(false);
    BuildRoadMap();
}

void ChallengeController::Hide() {
    // Below version 1 the map is a scene of its own, so leaving it means loading mode select;
    // otherwise it is a sub-screen and only needs switching off.
    if (GameSettings::MODE_SELECT_VERSION < 1) {
        LoadScene(SCENE_MODE_SELECT());
        return;
    }
    gameObject()->SetActive(false);
}

void ChallengeController::OnBack() {
    engine::PlayerPrefs::SetString(SCENE_MODE_SELECT() + "subScene", "");
    LoadScene(SCENE_MODE_SELECT());
}

void ChallengeController::BuildRoadMap() {
    engine::Transform* root = rootContainer.get();
    if (!root) return;
    std::vector<engine::GameObject*> old;
    // Taking the direct children is enough, since items further down the map are nested under them
    // and go along.
    for (int i = 0; i < root->childCount(); ++i) old.push_back(root->GetChild(i)->gameObject());
    for (engine::GameObject* child : old) {
        // Out of the way at once: the new items take their places this frame.
        child->SetActive(false);
        child->transform()->SetParent(nullptr, false);
        engine::Object::Destroy(child);
    }
    items_.clear();
    deepest_ = 0;
    // Loaded once and then kept, so a road map assigned beforehand is used as it is.
    if (!challengeRoadMap) challengeRoadMap = ChallengeRoadMap::Load();
    const std::shared_ptr<BaseChallenge> start = challengeRoadMap ? challengeRoadMap->StartChallenge() : nullptr;
    if (!start) return;
    // Other nodes get CanPlay from the node before them; the start node has none, so it is opened
    // here.
    start->CanPlay = true;
    LayoutChallenges({start}, root, 0);
    if (engine::RectTransform* content = RectOf(root)) {
        // One row per depth, counted from 0: with a deepest item at 3 and a spacing of 200 the
        // content is 800 high. ScrollRange reads this height, so it has to be set after the
        // layout.
        content->sizeDelta.y = itemSpacingY * static_cast<float>(deepest_ + 1);
    }
}

// Lays out a straight chain in a loop and recurses only at a fork. The list is taken by value
// because the loop replaces it with the next nodes. The walk ends only where a node has no next
// one, so the road map must not contain a loop.
void ChallengeController::LayoutChallenges(std::vector<std::shared_ptr<BaseChallenge>> challenges,
                                           engine::Transform* parent, int depth) {
    // The first item hangs at the top of the container, each next one under its parent.
    engine::Vector2 offset{0, depth == 0 ? -itemSpacingY / 2.0f : -itemSpacingY};
    while (challenges.size() == 1) {
        const std::shared_ptr<BaseChallenge> node = challenges.front();
        // Decided before the next items are made: they open only when this node is passed.
        for (const auto& next : node->NextChallenges()) next->CanPlay = node->IsGotOver();
        ChallengeItemController* item = AddChallengeItem(node, ChallengeItemPosition::Alone(), parent, offset);
        deepest_ = std::max(deepest_, depth);
        // Each item becomes the parent of the next, so offsets are relative and one spacing down
        // is enough at any depth.
        parent = item->transform();
        offset = {0, -itemSpacingY};
        ++depth;
        challenges = node->NextChallenges();
    }
    if (challenges.empty()) return;
    for (const auto& node : challenges)
        for (const auto& next : node->NextChallenges()) next->CanPlay = node->IsGotOver();
    engine::GameObject* forkTemplate = challengeForkTemplate.get();
    engine::GameObject* fork = forkTemplate ? engine::Instantiate(forkTemplate, parent)
                                            : screenparts::CreateRect("Fork", parent, {0, 0}, {0, 0});
    fork->setName("Fork");
    // The fork is only a holder: it takes the vertical step, and its branches sit at y = 0 inside
    // it, so fork and branches share one depth.
    if (auto* rect = fork->GetComponent<engine::RectTransform>()) {
        if (parent == rootContainer.get()) rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
        rect->setAnchoredPosition(offset);
    }
    fork->SetActive(true);
    const std::size_t n = challenges.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A fork has at least two branches here, so the first and last are different nodes; with
        // two branches there is no centre.
        const ChallengeItemPosition position = i == 0       ? ChallengeItemPosition::Left()
                                               : i == n - 1 ? ChallengeItemPosition::Right()
                                                            : ChallengeItemPosition::Center();
        // Spreads the branches evenly around the fork's middle: with a spacing of 175, three sit
        // at -175, 0 and 175, two at -87.5 and 87.5.
        const float x = forkSpacingX * (static_cast<float>(i) - static_cast<float>(n - 1) / 2.0f);
        ChallengeItemController* item = AddChallengeItem(challenges[i], position, fork->transform(), {x, 0});
        deepest_ = std::max(deepest_, depth);
        const auto next = challenges[i]->NextChallenges();
        // The depth passed on is above 0, so the branch's chain starts a full spacing below it,
        // not the half step used at the top of the map.
        if (!next.empty()) LayoutChallenges(next, item->transform(), depth + 1);
    }
}

ChallengeItemController* ChallengeController::AddChallengeItem(const std::shared_ptr<BaseChallenge>& challenge,
                                                               const ChallengeItemPosition& position,
                                                               engine::Transform* parent, engine::Vector2 offset) {
    // Without a template a bare rect is made and the component is added below; its references are
    // empty, and Show skips the parts it cannot find.
    engine::GameObject* itemTemplate = challengeItemTemplate.get();
    engine::GameObject* copy = itemTemplate ? engine::Instantiate(itemTemplate, parent)
                                            : screenparts::CreateRect("Challenge", parent, {0, 0}, {0, 0});
    copy->setName("Challenge_" + challenge->id);
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
        // Straight under the map's container it hangs from the container's top edge.
        if (parent == rootContainer.get()) rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
        rect->setAnchoredPosition(offset);
    }
    copy->SetActive(true);
    auto* item = copy->GetComponent<ChallengeItemController>();
    if (!item) item = copy->AddComponent<ChallengeItemController>();
    engine::Ref<ChallengeController> self(this);
    // Added to the fresh copy, so each rebuild brings its own listener; a tap on the node or on
    // one of its achievements ends up here.
    item->OnChallengeItemClickedEvent.AddListener([self] {
        if (ChallengeController* c = self.get()) c->RememberScroll();
    });
    item->Show(challenge, position, challengeAchievementDetail);
    items_.emplace_back(item);
    return item;
}

// Kept in a static so that it survives the change to the game scene; Update of the next road map
// scrolls back to it if a challenge was being played.
void ChallengeController::RememberScroll() { BaseChallenge::VerticalMapScrollValue = VerticalScrollValue(); }

std::vector<ChallengeItemController*> ChallengeController::Items() const {
    std::vector<ChallengeItemController*> out;
    // The references are weak, so items destroyed since the last layout are left out instead of
    // returned as dangling pointers.
    for (const auto& ref : items_)
        if (ChallengeItemController* item = ref.get()) out.push_back(item);
    return out;
}

// How far the content can move: 800 of content in a 600 high view gives 200. It is 0 when the map
// fits or a part is missing, which callers must test before dividing.
float ChallengeController::ScrollRange() const {
    const engine::ScrollRect* scroll = scrollContainer.get();
    if (!scroll) return 0.0f;
    const engine::RectTransform* content = scroll->content.get();
    const engine::RectTransform* view = scroll->viewport.get();
    if (!content || !view) return 0.0f;
    return std::max(0.0f, content->sizeDelta.y - view->sizeDelta.y);
}

float ChallengeController::VerticalScrollValue() const {
    const float range = ScrollRange();
    const engine::ScrollRect* scroll = scrollContainer.get();
    if (range <= 0.0f || !scroll) return 0.0f;
    // The content moves up as the view goes down the map.
    const float y = std::clamp(scroll->contentPosition().y, 0.0f, range);
    return 1.0f - y / range;
}

// The inverse of VerticalScrollValue: 0.75 with a range of 200 puts the content at y = 50. Values
// outside 0 to 1 are clamped, x is kept, and a map that fits goes to y = 0.
void ChallengeController::SetVerticalScrollValue(float value) {
    engine::ScrollRect* scroll = scrollContainer.get();
    if (!scroll) return;
    const float range = ScrollRange();
    const float v = std::clamp(value, 0.0f, 1.0f);
    scroll->SetContentPosition({scroll->contentPosition().x, range > 0.0f ? (1.0f - v) * range : 0.0f});
}
