/*
 * Turns a finished pair of battle scores into a staged reveal, and builds the panel and scene that
 * show it. Show stores the pair, hides what an earlier showing left and starts a coroutine that
 * brings the parts back one after another. From the buttons, control goes through a rewarded ad
 * when the song is locked, then through the replay coroutine to the scene controller. Coroutines
 * and callbacks hold engine::Ref handles and fetch the panel again after a wait, because it can be
 * destroyed in between.
 */
#include "modes/battle/TwoBrakkanGameResult.h"

#include "engine/core/FeatureRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/ToastManager.h"
#include "frame/ui/UIUtils.h"
#include "modes/battle/BattleScenes.h"
#include "modes/battle/TwoBrakkanGameResultController.h"
#include "services/AdsManager.h"
#include "songs/GameStatic.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

// Looks the text up by its English wording, so the wording itself is the key; without a translator
// the English is shown.
std::string Translated(const std::string& english) {
    const TextTranslator* translator = TextTranslator::Instance();
    return translator ? translator->GetCurrentLanguageTextByContentDefault(english) : english;
}

// Unlike Translated, this looks up by id, and the fallback is used as it stands when there is no
// translator.
void Toast(const std::string& id, const std::string& fallback) {
    const TextTranslator* translator = TextTranslator::Instance();
    const std::string text = translator ? translator->GetCurrentLanguageText(id, fallback) : fallback;
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text, false, {});
}

void Sound(const char* name) {
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(name);
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

// Null both when no level controller exists and when it has no current song, so callers test only
// the result.
std::shared_ptr<Song> CurrentSong() {
    const LevelController* level = LevelController::ins;
    return level ? level->GetCurrentSong() : nullptr;
}

}  // namespace

// A draw leaves the switch and shares the final return, which also gives every path a value.
std::string TwoBrakkanGameResult::ResultText(const BattleScorePair& pair) {
    switch (pair.outcome) {
        case BattleOutcome::FirstPlayerWin: return Translated("WIN") + ": " + pair.firstPlayer.shortName;
        case BattleOutcome::SecondPlayerWin: return Translated("WIN") + ": " + pair.secondPlayer.shortName;
        case BattleOutcome::Draw: break;
    }
    return Translated("DRAW");
}

std::string TwoBrakkanGameResult::InformationText(const BattlePlayerStats& side) {
    // Even places hold labels and odd places their values, in step with the format: {2} becomes
    // the word for Perfect and {3} its count. A new figure needs a pair here, two more places in
    // the format and a higher start index in the loop.
    const std::string values[] = {Translated("Score"), std::to_string(side.score),
                                  Translated("Perfect"), std::to_string(side.perfectCount),
                                  Translated("Good"), std::to_string(side.goodCount),
                                  Translated("Cool"), std::to_string(side.coolCount),
                                  Translated("Bad"), std::to_string(side.badCount),
                                  Translated("Miss"), std::to_string(side.missCount)};
    std::string text = INFORMATION_FORMAT;
    // From the last place down, so "{1}" is not found inside "{10}".
    for (int i = 11; i >= 0; --i) {
        const std::string key = "{" + std::to_string(i) + "}";
        // Replaces the first match only, so each place may stand once in the format; a place that
        // is absent is skipped.
        if (const auto at = text.find(key); at != std::string::npos) text.replace(at, key.size(), values[i]);
    }
    return text;
}

// Takes the pair by value and shares its ownership, so the figures stay alive for the whole reveal
// whatever the caller does with its own pointer.
void TwoBrakkanGameResult::Show(std::shared_ptr<BattleScorePair> pair) {
    shownPair = pair ? std::move(pair) : std::make_shared<BattleScorePair>();
    isRevealed = false;
    GameLog::Log("FIRST PLAYER RESULT: ", shownPair->firstPlayer.ToText());
    GameLog::Log("SECOND PLAYER RESULT: ", shownPair->secondPlayer.ToText());
    const std::shared_ptr<Song> song = CurrentSong();
    // With no current song there is nothing to unlock, so plain replay is offered.
    const bool unlocked = !song || PlayerProgressStore::IsSongUnlocked(GameMode::TwoBrakkan, *song);
    // The two flags are opposites, so one button shows at a time; CreateBattleResultPanel puts
    // both at the same spot and relies on this.
    if (engine::Button* b = btnReplay.get()) b->gameObject()->SetActive(unlocked);
    if (engine::Button* b = btnUnlockAndReplay.get()) b->gameObject()->SetActive(!unlocked);
    // Hidden again on every call, since a second Show would otherwise start with the previous
    // reveal still visible. The :: is needed because the member Show hides the helper of that
    // name.
    for (const auto* group : {&firstPlayerContainer, &secondPlayerContainer, &buttonContainer}) ::Show(*group, false);
    if (engine::Text* t = gameResult.get()) t->gameObject()->SetActive(false);
    if (engine::GameObject* p = panel.get()) p->SetActive(true);
    else gameObject()->SetActive(true);
    if (shownPair->outcome != BattleOutcome::Draw) Sound(CHEERING_SOUND);
    StartCoroutine(ResultTextRoutine(engine::Ref<TwoBrakkanGameResult>(this)));
}

// Each widget may be null and is then skipped, so a partly wired panel still shows the rest.
void TwoBrakkanGameResult::ShowSide(const BattlePlayerStats& side, bool grey, engine::Image* icon, engine::Text* tag,
                                    engine::Text* information, engine::GameObject* container) {
    if (icon) {
        icon->sprite = side.icon;
        // White is set explicitly to clear the grey that an earlier result may have left on this
        // icon.
        icon->color = grey ? LOSER_TINT : engine::Color::white();
        UIUtils::FitImageHeightToSprite(icon);
    }
    if (tag) tag->text = side.shortName;
    if (information) information->text = InformationText(side);
    if (container) container->SetActive(true);
}

// Static with a Ref, so the coroutine never depends on a this pointer that may die during a wait.
// With animTime 0.5 the winner line comes at 0 s, the first side at 0.5, the second at 1.0 and the
// buttons at 1.5.
engine::Routine TwoBrakkanGameResult::ResultTextRoutine(engine::Ref<TwoBrakkanGameResult> self) {
    TwoBrakkanGameResult* panel = self.get();
    if (!panel || !panel->shownPair) co_return;
    // Own copies of the pair and the pause keep this run consistent if shownPair or animTime
    // changes while it waits.
    const std::shared_ptr<BattleScorePair> pair = panel->shownPair;
    const float pause = panel->animTime;
    if (engine::Text* t = panel->gameResult.get()) {
        t->text = ResultText(*pair);
        if (const TextTranslator* translator = TextTranslator::Instance())
            t->font = translator->GetFontByCurrentLanguage(t->font);
        t->gameObject()->SetActive(true);
    }
    Sound(CLICK_SOUND);
    co_yield engine::WaitForSeconds{pause};
    // The raw pointer from before the wait may be stale, so it is fetched again after each yield,
    // and the reveal ends quietly if the panel is gone.
    if (!(panel = self.get())) co_return;
    // A side is grey only when the other one won, so a draw greys neither.
    panel->ShowSide(pair->firstPlayer, pair->outcome == BattleOutcome::SecondPlayerWin, panel->firstPlayerIcon.get(),
                    panel->txtFirstPlayerTag.get(), panel->firstPlayerGameInformation.get(),
                    panel->firstPlayerContainer.get());
    Sound(CLICK_SOUND);
    co_yield engine::WaitForSeconds{pause};
    if (!(panel = self.get())) co_return;
    panel->ShowSide(pair->secondPlayer, pair->outcome == BattleOutcome::FirstPlayerWin, panel->secondPlayerIcon.get(),
                    panel->txtSecondPlayerTag.get(), panel->secondPlayerGameInformation.get(),
                    panel->secondPlayerContainer.get());
    Sound(CLICK_SOUND);
    co_yield engine::WaitForSeconds{pause};
    if (!(panel = self.get())) co_return;
    ::Show(panel->buttonContainer, true);
    Sound(CLICK_SOUND);
    // Set last, so a true value means that every step has run.
    panel->isRevealed = true;
}

bool TwoBrakkanGameResult::CountUnlockAd(const std::string& songId) {
    const int watched = PlayerProgressStore::GetSongAdsWatched(GameMode::TwoBrakkan, songId);
    // The count is stored before the check, so progress towards the unlock is kept even when more
    // ads are needed.
    PlayerProgressStore::SetSongAdsWatched(GameMode::TwoBrakkan, songId, watched + 1);
    const int needed = GameSettings::ADS_TO_UNLOCK_SONG;
    // watched is the count before this ad, hence the extra 1. With 2 ads needed, the first gives 2
    // - 0 - 1 = 1 and returns false; the second gives 2 - 1 - 1 = 0 and goes on to unlock.
    if (needed - watched - 1 > 0) return false;
    PlayerProgressStore::SetSongUnlock(GameMode::TwoBrakkan, songId, 1);
    GameStatic::setLastSongsUnlock(songId);
    GameStatic::countTotalNumberSongUnlock();
    return true;
}

void TwoBrakkanGameResult::OnClickBtnReplay() { StartCoroutine(ReplayRoutine(engine::Ref<TwoBrakkanGameResult>(this))); }

void TwoBrakkanGameResult::OnClickBtnUnlockAndReplay() {
    const std::shared_ptr<Song> song = CurrentSong();
    // Taken at the click and captured by value, so the ad is credited to the song shown now even
    // if the current song changes while it plays.
    const std::string songId = song ? song->id : std::string();
    engine::Ref<TwoBrakkanGameResult> self(this);
    // Shared by two cases: no ads manager at all, and a failure reported by the ad call.
    auto onFail = [] {
        GameLog::Log("No ads avaiable now");
        Toast("text_3001", "No ads or network is not available, please try again later");
    };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        onFail();
        return;
    }
    ads->ShowRewardedAd(
        [self, songId] {
            if (!songId.empty() && CountUnlockAd(songId)) Toast("text_3003", "Unlocked successfully");
            AnalyticsEvents::Instance().CustomGameEvents->LogDesignEvent("FreePlay:WatchAds:" + songId);
            // Replay follows the reward whether or not this ad completed the unlock, but only if
            // the panel still exists.
            if (TwoBrakkanGameResult* panel = self.get()) panel->OnClickBtnReplay();
        },
        onFail, nullptr, true);
}

engine::Routine TwoBrakkanGameResult::ReplayRoutine(engine::Ref<TwoBrakkanGameResult> self) {
    TwoBrakkanGameResult* panel = self.get();
    GameResultSceneController* scene = panel ? panel->resultScene.get() : nullptr;
    // Started before the wait, so that LOADING_ANIM_TIME passes between it and the actual replay.
    if (scene) scene->StartLoadNextLevel();
    co_yield engine::WaitForSeconds{GameSettings::LOADING_ANIM_TIME};
    panel = self.get();
    // Panel and scene are both looked up again after the wait; if either is gone, no replay
    // happens.
    if ((scene = panel ? panel->resultScene.get() : nullptr)) scene->ReplayLevel();
}

// ---------------------------------------------------------------- the result scene

using namespace screenparts;

// Returns the panel inactive with its groups hidden; Show makes it visible. resultScene is left
// for the caller to set, and replay does nothing without it.
TwoBrakkanGameResult* CreateBattleResultPanel(engine::Transform* parent) {
    engine::GameObject* panelObject = UIUtils::CreateStretched("TwoBrakkanGameResult", parent);
    panelObject->AddComponent<engine::Image>()->color = {0.10f, 0.10f, 0.15f, 1};
    auto* panel = panelObject->AddComponent<TwoBrakkanGameResult>();
    panel->panel = panelObject;
    auto label = [](engine::Transform* at, const char* name, engine::Vector2 size, engine::Vector2 position, int font) {
        engine::Text* text = AddLabel(CreateRect(name, at, size, position), "");
        text->fontSize = font;
        return text;
    };
    panel->gameResult = label(panelObject->transform(), "GameResult", {480, 70}, {0, 360}, 48);
    // Fills the panel's fields through the reference parameters, so both sides share one layout.
    // Groups 240 wide at x -130 and 130 lie 260 apart, which leaves a gap of 20.
    auto side = [&](const char* name, float x, engine::Ref<engine::Image>& icon, engine::Ref<engine::Text>& tag,
                    engine::Ref<engine::Text>& information) {
        engine::GameObject* group = CreateRect(name, panelObject->transform(), {240, 420}, {x, 40});
        auto* image = CreateRect("Icon", group->transform(), {120, 120}, {0, 140})->AddComponent<engine::Image>();
        image->preserveAspect = true;
        icon = image;
        tag = label(group->transform(), "Tag", {200, 40}, {0, 60}, 32);
        information = label(group->transform(), "Information", {220, 240}, {0, -90}, 24);
        group->SetActive(false);
        return group;
    };
    panel->firstPlayerContainer = side("FirstPlayer", -130, panel->firstPlayerIcon, panel->txtFirstPlayerTag,
                                       panel->firstPlayerGameInformation);
    panel->secondPlayerContainer = side("SecondPlayer", 130, panel->secondPlayerIcon, panel->txtSecondPlayerTag,
                                        panel->secondPlayerGameInformation);
    engine::GameObject* buttons = CreateRect("Buttons", panelObject->transform(), {480, 80}, {0, -330});
    engine::Ref<TwoBrakkanGameResult> ref(panel);
    engine::Button* replay = CreateButton("ReplayButton", buttons->transform(), {220, 64}, {0, 0}, "Replay");
    // The listener holds a Ref, not the raw pointer, so a click after the panel's end is ignored.
    replay->onClick.AddListener([ref] {
        if (TwoBrakkanGameResult* p = ref.get()) p->OnClickBtnReplay();
    });
    engine::Button* unlock =
        CreateButton("UnlockAndReplayButton", buttons->transform(), {260, 64}, {0, 0}, "Unlock and replay");
    unlock->onClick.AddListener([ref] {
        if (TwoBrakkanGameResult* p = ref.get()) p->OnClickBtnUnlockAndReplay();
    });
    panel->btnReplay = replay;
    panel->btnUnlockAndReplay = unlock;
    panel->buttonContainer = buttons;
    buttons->SetActive(false);
    panelObject->SetActive(false);
    return panel;
}

void BuildBattleResultScene(const engine::Scene&) {
    engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    engine::GameObject* root = UIUtils::CreateStretched("ResultCanvas");
    root->AddComponent<engine::Canvas>()->sortingOrder = 100;
    engine::GameObject* controllerObject = engine::GameObject::Create("GameResult");
    // Kept inactive until panel and controller point at each other, so the controller does not
    // become active with an empty panel reference.
    controllerObject->SetActive(false);
    auto* scene = controllerObject->AddComponent<TwoBrakkanGameResultController>();
    TwoBrakkanGameResult* panel = CreateBattleResultPanel(root->transform());
    // The link goes both ways: the controller opens the panel, and the panel replays through the
    // controller.
    panel->resultScene = scene;
    scene->twoBrakkanGameResult = panel;
    controllerObject->SetActive(true);
    CreateCommonPopup();
}
