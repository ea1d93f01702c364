/*
 * Runs the story week panel and builds its parts and the week strip on the mode select screen. The
 * selection lives in LevelController's currentWeek: the arrows and node taps change it and then
 * call RefreshWeek, which fills in songs, score, lock state and strip. Its result tells the arrows
 * whether to stop or step past a week with nothing to show. Week art arrives later through a
 * coroutine that swaps the art item and writes the track names again. AttachWeekSelect does the
 * wiring, and optional parts such as the banner are tested before use.
 */
#include "progression/WeekSelect.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/text/TextTranslator.h"
#include "frame/text/TextTranslatorUI.h"
#include "frame/ui/LinePathUI.h"
#include "frame/ui/ScreenParts.h"
#include "frame/ui/UIUtils.h"
#include "menus/MenuScenes.h"
#include "menus/ModeSelectController.h"
#include "engine/core/Log.h"
#include "progression/WeekProgressionUI.h"
#include "services/BannerDataList.h"
#include "songs/AssetDeliveryDownload.h"
#include "songs/LevelController.h"
#include "songs/Song.h"

namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// An unset reference is skipped, so a panel without a lock group or start button can still
// refresh.
void SetActive(const engine::Ref<engine::GameObject>& ref, bool on) {
    if (engine::GameObject* go = ref.get()) go->SetActive(on);
}

GameMode Mode(const LevelController& level) { return level.gameMode; }

}  // namespace

void WeekSelect::Awake() {
    ins = this;
    // The progression strip's taps select a week here.
    WeekProgressionUI::selectWeek = [](int week) {
        if (WeekSelect* panel = ins.get()) panel->SelectWeek(week);
    };
}

void WeekSelect::OnDestroy() {
    // selectWeek is static and would outlive the panel. It is cleared only while this panel is the
    // current one, so the hook of a replacement stays in place.
    if (ins.raw() == this) {
        ins = nullptr;
        WeekProgressionUI::selectWeek = nullptr;
    }
}

void WeekSelect::Start() {
    if (LevelController* level = LevelController::ins; level && level->currentWeek < 1) {
        // Opens on the highest unlocked week, held to the last existing one: with 5 unlocked and a
        // maximum of 3, week 3 is shown. A week of 1 or more chosen earlier is kept.
        level->currentWeek = std::min(std::max(0, level->GetMaxWeekUnlocked(Mode(*level))), level->GetMaxWeek());
        // The lower bound was applied before the minimum, so a negative GetMaxWeek could still
        // bring the week below 0.
        if (level->currentWeek < 0) level->currentWeek = 0;
        RefreshWeek();
    }
    if (engine::Text* caption = tryWeekText.get()) {
        const std::string word = GameSettings::UNLOCK_WEEK_ENABLE > 0 ? "UNLOCK" : "TRY_WEEK";
        if (const TextTranslator* translator = TextTranslator::Instance()) {
            caption->text = translator->GetCurrentLanguageText(word, word);
            caption->font = translator->GetFontByCurrentLanguage(caption->font);
        } else {
            caption->text = word;
        }
        // A translator component on the caption gets the same id, so both refer to the same text.
        if (TextTranslatorUI* ui = caption->GetComponent<TextTranslatorUI>()) ui->SetId(word);
    }
}

void WeekSelect::OnEnable() { RefreshWeek(); }

// Shows the current week either as songs or, past the local weeks and without songs, as a banner.
// False means neither was possible: the panel keeps what it showed before, and NextWeek and
// PrevWeek step on.
bool WeekSelect::RefreshWeek() {
    LevelController* level = LevelController::ins;
    if (!level) return false;
    const int w = level->currentWeek;
    const bool unlocked = level->IsWeekUnlocked(Mode(*level), w);
    const std::vector<std::shared_ptr<Song>> songs = level->GetWeekSong(w);
    if (songs.empty() && bannerAds) {
        if (w <= level->GetMaxWeekLocal()) return false;
        // The first week after the last local one shows banner 0: the level state's banner index
        // (week minus the last local week) starts at 1 there.
        const int index = level->GetWeekBannerIndex() - 1;
        // With 7 as the last local week, week 9 gives index 1, which needs at least two banners in
        // the list.
        if (index < 0 || index >= static_cast<int>(BannerAds::listWeekBanner.size())) return false;
        const BannerData& banner = BannerAds::listWeekBanner[static_cast<size_t>(index)];
        GameLog::Log("Show banner ", nlohmann::json(banner).dump());
        bannerAds->SetData(banner);
        bannerAds->gameObject()->SetActive(true);
        if (engine::Text* title = currentWeek.get()) title->text = Upper(banner.week);
        return true;
    }
    // Takes away a banner that an earlier week may have left on the panel.
    if (bannerAds) bannerAds->gameObject()->SetActive(false);
    if (songs.empty()) return false;
    ShowTracks(songs);
    // ShowTracks has just filled the item that is already there; WeekArt replaces that item about
    // a second later and fills the new one itself.
    StartCoroutine(WeekArt(engine::Ref<WeekSelect>(this), songs[0]->weekId));
    // The event id is part of the key, so a week played in an event is looked up separately.
    if (HighScore* score = highScore.get()) score->RefreshInfo(Mode(*level), level->eventId + "week-" + songs[0]->weekId);
    if (engine::Text* title = currentWeek.get()) title->text = Upper(songs[0]->singer);
    SetActive(gLockWeek, !unlocked);
    SetActive(gStartGame, unlocked);
    if (WeekProgressionUI* strip = WeekProgressionUI::ins.get()) strip->UpdateState(w, 0.5f);
    return true;
}

void WeekSelect::ShowTracks(const std::vector<std::shared_ptr<Song>>& songs) {
    if (!currentItem_ && defaultItem) currentItem_ = defaultItem;
    if (WeekSelectItem* item = currentItem_.get()) {
        // The labels belong to the art item, which WeekArt may have swapped since the last call,
        // so the list is taken from the item again.
        listTracks = item->listTrack;
        if (bPMTick && item->character) bPMTick->Add(item->character.get());
        item->gameObject()->SetActive(true);
    }
    // Runs over the labels and not the songs: with three labels and two songs the third label is
    // hidden, while songs beyond the last label are not listed.
    for (size_t i = 0; i < listTracks.size(); ++i) {
        engine::Text* label = listTracks[i].get();
        if (!label) continue;
        const bool shown = i < songs.size();
        label->gameObject()->SetActive(shown);
        if (shown && songs[i]) label->text = songs[i]->songName;
    }
    if (!songs.empty() && songs[0]) RefreshDownloadButton(songs[0]->weekId);
}

void WeekSelect::RefreshDownloadButton(const std::string& weekId) {
    engine::GameObject* button = btnDownloadWeek.get();
    if (!button) return;
    const LevelController* level = LevelController::ins;
    // DownloadWeek calls this again after a successful run, which hides the button once the week
    // counts as downloaded.
    button->SetActive(GameSettings::DOWNLOAD_WEEK_ENABLE >= 1 && level && !level->IsWeekDownloaded(weekId));
}

// Steps forward until RefreshWeek shows something. From week 2 of 5 with nothing to show for week
// 3, currentWeek goes to 3, the refresh returns false, and the next round shows week 4. From the
// last week it wraps to 0.
void WeekSelect::NextWeek() {
    LevelController* level = LevelController::ins;
    if (!level) return;
    const int maxWeek = level->GetMaxWeek();
    // Each step either shows a week or moves on; the wrap target is shown whatever it gives.
    for (int guard = 0; guard <= std::max(0, maxWeek) + 1; ++guard) {
        if (level->currentWeek >= maxWeek) {
            level->currentWeek = 0;
            RefreshWeek();
            return;
        }
        ++level->currentWeek;
        if (RefreshWeek()) return;
    }
}

void WeekSelect::PrevWeek() {
    LevelController* level = LevelController::ins;
    if (!level) return;
    const int maxWeek = level->GetMaxWeek();
    // Week 0 wraps to the maximum. The counter allows maxWeek + 2 rounds, more than the maxWeek +
    // 1 needed to walk from the last week down to 0 and wrap.
    for (int guard = 0; guard <= std::max(0, maxWeek) + 1; ++guard) {
        if (level->currentWeek < 1) {
            level->currentWeek = maxWeek;
            RefreshWeek();
            return;
        }
        --level->currentWeek;
        if (RefreshWeek()) return;
    }
}

void WeekSelect::SelectWeek(int week) {
    LevelController* level = LevelController::ins;
    // Leaving early for the week already selected avoids a needless refresh, which would start
    // another WeekArt coroutine.
    if (!level || level->currentWeek == week) return;
    level->currentWeek = week;
    RefreshWeek();
}

// Both parameters are taken by value so that the coroutine frame owns them; references to the
// caller's temporaries would dangle after the first wait.
engine::Routine WeekSelect::WeekArt(engine::Ref<WeekSelect> self, std::string weekId) {
    WeekSelect* panel = self.get();
    if (!panel || !panel->tWeekItemHolder) co_return;
    std::shared_ptr<engine::Prefab> art = engine::Resources::TryLoad<engine::Prefab>(WEEK_ART_PREFIX + weekId);
    co_yield nullptr;
    co_yield engine::WaitForSeconds{1.0f};
    // The panel may have been destroyed during the waits, so the pointer from before them must not
    // be used again.
    panel = self.get();
    if (!panel || !panel->tWeekItemHolder) co_return;
    // The default art is created the first time a week has no art of its own, then kept in
    // defaultItem for later weeks.
    if (!art && !panel->defaultItem) {
        if (auto fallback = engine::Resources::TryLoad<engine::Prefab>(DEFAULT_WEEK_ART)) {
            if (engine::GameObject* made = engine::Instantiate(*fallback, panel->tWeekItemHolder.get())) {
                made->transform()->setLocalPosition({0, 0, 0});
                panel->defaultItem = made->GetComponent<WeekSelectItem>();
            }
        }
    }
    if (WeekSelectItem* old = panel->currentItem_.get()) {
        // The name decides between hiding and destroying. The default item is meant to be used
        // again, so its object's name has to contain "Default"; art made for a single week is
        // destroyed.
        if (old->gameObject()->name().find("Default") != std::string::npos)
            old->gameObject()->SetActive(false);
        else
            engine::Object::Destroy(old->gameObject());
    }
    panel->currentItem_ = nullptr;
    if (art) {
        if (engine::GameObject* made = engine::Instantiate(*art, panel->tWeekItemHolder.get())) {
            made->transform()->setLocalPosition({0, 0, 0});
            panel->currentItem_ = made->GetComponent<WeekSelectItem>();
        }
    }
    // Covers a week without art as well as an art prefab that carries no WeekSelectItem, since
    // currentItem_ was cleared above in either case.
    if (!panel->currentItem_) panel->currentItem_ = panel->defaultItem;
    if (WeekSelectItem* item = panel->currentItem_.get()) item->gameObject()->SetActive(true);
    // The new item brings its own labels, so the names are written again, for the week selected by
    // now.
    if (LevelController* level = LevelController::ins) panel->ShowTracks(level->GetWeekSong(level->currentWeek));
}

void WeekSelect::DownloadWeekData() {
    if (LevelController* level = LevelController::ins)
        StartCoroutine(DownloadWeek(engine::Ref<WeekSelect>(this), level->currentWeek));
}

engine::Routine WeekSelect::DownloadWeek(engine::Ref<WeekSelect> self, int week) {
    LevelController* level = LevelController::ins;
    if (!level) co_return;
    const std::string weekId = level->GetWeekIdByWeek(week);
    if (level->IsWeekDownloaded(weekId)) co_return;
    // From here on each way out must call EndLoading, or the loading display started here would
    // remain.
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
    AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
    // Songs are fetched one at a time, each yield waiting for the current one. The first that is
    // not loaded afterwards ends the routine, so the remaining songs are not requested and the
    // download button is left as it was.
    for (const std::shared_ptr<Song>& song : level->GetWeekSong(week)) {
        if (!song || !delivery) continue;
        co_yield delivery->CheckAndDownloadMap(song, true, true);
        // A song in the build needs no download: it counts as there.
        if (!delivery->IsLoaded(*song)) {
            GameLog::Log("Download song " + song->id + " failure");
            if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
            co_return;
        }
    }
    if (WeekSelect* panel = self.get()) panel->RefreshDownloadButton(weekId);
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
    co_yield nullptr;
}

void RegisterWeekSelectTypes() {
    // The initializer of a function-local static runs once, so repeated calls do not register the
    // type again. The reader fills listTrack and character, which ShowTracks relies on.
    static const bool registered = [] {
        engine::FeatureRegistry::Component<WeekSelectItem>(
            "WeekSelectItem", [](WeekSelectItem& item, const nlohmann::json& j, engine::PrefabContext& ctx) {
                engine::fields::ReadRefList(j, "listTrack", ctx, item.listTrack);
                engine::fields::ReadRef(j, "character", ctx, item.character);
            });
        return true;
    }();
    (void)registered;
}

// ---- placement on the mode select screen ----

namespace {

constexpr engine::Color kNodeColor{0.24f, 0.27f, 0.4f, 1};
constexpr float kNodeSize = 84;
// Together with the node size this puts neighbouring nodes 84 + 46 = 130 apart.
constexpr float kNodeSpacing = 46;

// The strip's node template: the line paths first (under the node), then the node's own
// parts. Point 0 is the node's middle; points 1 and 2 lie above and below it, where lines that
// jump over a neighbour run.
WeekProgressionItem* StripNodeTemplate(engine::Transform* parent) {
    engine::GameObject* node = screenparts::CreateRect("WeekNode", parent, {kNodeSize, kNodeSize}, {0, 0});
    // The template itself stays hidden; Load activates the copies.
    node->SetActive(false);
    auto* item = node->AddComponent<WeekProgressionItem>();
    const engine::Vector2 pointAt[3] = {{0, 0}, {0, 52}, {0, -52}};
    // linePaths and points must keep the same order, because DrawLine uses one index for both.
    // Three lines serve up to three next weeks, or two when the first is not adjacent and the
    // indices start at 1; DrawLine ignores a higher index.
    for (int k = 0; k < 3; ++k) {
        engine::GameObject* line = screenparts::CreateRect("Line" + std::to_string(k), node->transform(), {0, 0}, {0, 0});
        auto* path = line->AddComponent<LinePathUI>();
        engine::GameObject* strip = screenparts::CreateRect("Strip", line->transform(), {1, 1}, {0, 0});
        strip->SetActive(false);
        path->lineTemplate = strip->AddComponent<engine::Image>();
        path->container = line->transform();
        path->thickness = 6;
        item->linePaths.emplace_back(path);
        engine::GameObject* point = screenparts::CreateRect("Point" + std::to_string(k), node->transform(), {1, 1}, pointAt[k]);
        item->points.emplace_back(point);
    }
    engine::GameObject* border = screenparts::CreateRect("Border", node->transform(), {kNodeSize + 20, kNodeSize + 20}, {0, 0});
    border->AddComponent<engine::Image>()->color = engine::Color{1, 0.85f, 0.3f, 1};
    item->border = border;
    // SetScale enlarges this container alone. Border, lines and anchors are its siblings and keep
    // their size, so the line ends stay in place. At 1.1 the box is 92.4 wide and still fits
    // inside the 104 border.
    engine::GameObject* container = screenparts::CreateRect("Container", node->transform(), {kNodeSize, kNodeSize}, {0, 0});
    container->AddComponent<engine::Image>()->color = kNodeColor;
    item->container = container->transform();
    auto* icon = screenparts::CreateRect("Icon", container->transform(), {56, 56}, {0, 6})->AddComponent<engine::Image>();
    icon->color = engine::Color{0.55f, 0.75f, 1, 1};
    item->weekIcon = icon;
    engine::Text* name = screenparts::AddLabel(screenparts::CreateRect("Name", container->transform(), {kNodeSize, 24}, {0, -30}), "");
    name->fontSize = 14;
    item->weekName = name;
    auto* lock = screenparts::CreateRect("Lock", container->transform(), {26, 26}, {28, 28})->AddComponent<engine::Image>();
    lock->color = engine::Color{0.6f, 0.6f, 0.65f, 1};
    item->lockIcon = lock;
    auto* clear = screenparts::CreateRect("Clear", container->transform(), {26, 26}, {-28, 28})->AddComponent<engine::Image>();
    clear->color = engine::Color{0.3f, 0.85f, 0.4f, 1};
    item->clearIcon = clear;
    // Sits on the node's root because Load looks for the button there.
    node->AddComponent<engine::Button>();
    return item;
}

// The week strip under the panel: a horizontally scrolled row of week nodes.
void BuildWeekStrip(engine::Transform* parent) {
    engine::GameObject* root = screenparts::CreateRect("WeekProgression", parent, {500, 150}, {0, -300});
    // Inactive while it is being put together, so that WeekProgressionUI starts with its
    // references set. Load runs once and would leave the strip empty if the template were still
    // missing.
    root->SetActive(false);
    root->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.25f};
    root->AddComponent<engine::RectMask2D>();
    auto* strip = root->AddComponent<WeekProgressionUI>();
    auto* scroll = root->AddComponent<engine::ScrollRect>();
    scroll->vertical = false;
    scroll->viewport = root->GetComponent<engine::RectTransform>();
    engine::GameObject* content = screenparts::CreateRect("Weeks", root->transform(), {500, 150}, {0, 0});
    // FitContent reads the spacing and paddings back from this row and replaces the starting width
    // of 500.
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = kNodeSpacing;
    row->paddingStart = 40;
    row->paddingEnd = 40;
    auto* rect = content->GetComponent<engine::RectTransform>();
    scroll->content = rect;
    strip->scrollRect = scroll;
    strip->scrollContent = rect;
    strip->weekContainer = content->transform();
    // Kept outside the content row, so the layout reserves no place for the template.
    engine::GameObject* templates = screenparts::CreateRect("Templates", root->transform(), {0, 0}, {0, 0});
    templates->SetActive(false);
    strip->weekItemTemplate = StripNodeTemplate(templates->transform());
    root->SetActive(true);
}

}  // namespace

void AttachWeekSelect(const ModeSelectParts& parts) {
    engine::GameObject* week = parts.screen ? parts.screen->weekSelect.get() : nullptr;
    if (!week) {
        engine::Debug::LogWarning("Mode select: no story week panel to place the week selection on");
        return;
    }
    auto* panel = week->AddComponent<WeekSelect>();
    engine::Transform* t = week->transform();
    if (engine::Transform* name = t->Find("WeekName"))
        panel->currentWeek = name->gameObject()->GetComponentInChildren<engine::Text>(true);
    // The week's art above the panel.
    panel->tWeekItemHolder = screenparts::CreateRect("WeekItemHolder", t, {440, 150}, {0, 300})->transform();
    // The week's high score under its title.
    engine::GameObject* score = screenparts::CreateRect("WeekHighScore", t, {400, 30}, {0, 72});
    auto* scoreText = score->AddComponent<engine::Text>();
    scoreText->fontSize = 18;
    scoreText->alignment = engine::TextAnchor::MiddleCenter;
    scoreText->supportRichText = false;
    auto* highScore = score->AddComponent<HighScore>();
    highScore->textUI = scoreText;
    panel->highScore = highScore;
    // Play while the week is unlocked; the try and unlock buttons while it is locked.
    if (engine::Transform* play = t->Find("PlayWeekButton")) panel->gStartGame = play->gameObject();
    // Gathers both buttons under one object that RefreshWeek can switch as a whole through
    // gLockWeek, opposite to gStartGame. A button that is not found is left out.
    engine::GameObject* lockGroup = UIUtils::CreateStretched("LockWeek", t);
    for (const char* name : {"TryWeekButton", "UnlockWeekButton"}) {
        if (engine::Transform* button = t->Find(name)) button->SetParent(lockGroup->transform(), false);
    }
    // Searched under the lock group, where the loop above has just moved the button.
    if (engine::Transform* tryWeek = lockGroup->transform()->Find("TryWeekButton"))
        panel->tryWeekText = tryWeek->gameObject()->GetComponentInChildren<engine::Text>(true);
    panel->gLockWeek = lockGroup;

    // The click handlers hold a Ref and not the bare pointer, so a click after the panel is
    // destroyed does nothing.
    engine::Ref<WeekSelect> ref(panel);
    engine::Button* prev = screenparts::CreateButton("PrevWeekButton", t, {60, 60}, {-200, 130}, "<");
    prev->onClick.AddListener([ref] {
        if (WeekSelect* p = ref.get()) p->PrevWeek();
    });
    engine::Button* next = screenparts::CreateButton("NextWeekButton", t, {60, 60}, {200, 130}, ">");
    next->onClick.AddListener([ref] {
        if (WeekSelect* p = ref.get()) p->NextWeek();
    });
    panel->gPrevWeek = prev->gameObject();
    panel->gNextWeek = next->gameObject();
    BuildWeekStrip(t);
}
