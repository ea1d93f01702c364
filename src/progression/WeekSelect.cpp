#include "progression/WeekSelect.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/scenes/SceneLoading.h"
#include "frame/text/TextTranslator.h"
#include "frame/text/TextTranslatorUI.h"
#include "frame/ui/ScreenParts.h"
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
    if (ins.raw() == this) {
        ins = nullptr;
        WeekProgressionUI::selectWeek = nullptr;
    }
}

void WeekSelect::Start() {
    if (LevelController* level = LevelController::ins; level && level->currentWeek < 1) {
        level->currentWeek = std::min(std::max(0, level->GetMaxWeekUnlocked(Mode(*level))), level->GetMaxWeek());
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
        if (TextTranslatorUI* ui = caption->GetComponent<TextTranslatorUI>()) ui->SetId(word);
    }
}

void WeekSelect::OnEnable() { RefreshWeek(); }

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
        if (index < 0 || index >= static_cast<int>(BannerAds::listWeekBanner.size())) return false;
        const BannerData& banner = BannerAds::listWeekBanner[static_cast<size_t>(index)];
        GameLog::Log("Show banner ", nlohmann::json(banner).dump());
        bannerAds->SetData(banner);
        bannerAds->gameObject()->SetActive(true);
        if (engine::Text* title = currentWeek.get()) title->text = Upper(banner.week);
        return true;
    }
    if (bannerAds) bannerAds->gameObject()->SetActive(false);
    if (songs.empty()) return false;
    ShowTracks(songs);
    StartCoroutine(WeekArt(engine::Ref<WeekSelect>(this), songs[0]->weekId));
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
        listTracks = item->listTrack;
        if (bPMTick && item->character) bPMTick->Add(item->character.get());
        item->gameObject()->SetActive(true);
    }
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
    button->SetActive(GameSettings::DOWNLOAD_WEEK_ENABLE >= 1 && level && !level->IsWeekDownloaded(weekId));
}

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
    if (!level || level->currentWeek == week) return;
    level->currentWeek = week;
    RefreshWeek();
}

engine::Routine WeekSelect::WeekArt(engine::Ref<WeekSelect> self, std::string weekId) {
    WeekSelect* panel = self.get();
    if (!panel || !panel->tWeekItemHolder) co_return;
    std::shared_ptr<engine::Prefab> art = engine::Resources::TryLoad<engine::Prefab>(WEEK_ART_PREFIX + weekId);
    co_yield nullptr;
    co_yield engine::WaitForSeconds{1.0f};
    panel = self.get();
    if (!panel || !panel->tWeekItemHolder) co_return;
    if (!art && !panel->defaultItem) {
        if (auto fallback = engine::Resources::TryLoad<engine::Prefab>(DEFAULT_WEEK_ART)) {
            if (engine::GameObject* made = engine::Instantiate(*fallback, panel->tWeekItemHolder.get())) {
                made->transform()->setLocalPosition({0, 0, 0});
                panel->defaultItem = made->GetComponent<WeekSelectItem>();
            }
        }
    }
    if (WeekSelectItem* old = panel->currentItem_.get()) {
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
    if (!panel->currentItem_) panel->currentItem_ = panel->defaultItem;
    if (WeekSelectItem* item = panel->currentItem_.get()) item->gameObject()->SetActive(true);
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
    if (SceneLoading* loading = SceneLoading::Instance()) loading->StartLoading();
    AssetDeliveryDownload* delivery = AssetDeliveryDownload::Instance();
    for (const std::shared_ptr<Song>& song : level->GetWeekSong(week)) {
        if (!song || !delivery) continue;
        co_yield delivery->CheckAndDownloadMap(song, true, true);
        if (!delivery->IsDownloaded(*song)) {
            GameLog::Log("Download song " + song->id + " failure");
            if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
            co_return;
        }
    }
    if (WeekSelect* panel = self.get()) panel->RefreshDownloadButton(weekId);
    if (SceneLoading* loading = SceneLoading::Current()) loading->EndLoading();
    co_yield nullptr;
}

// ---- placement on the mode select screen ----

void AttachWeekSelect(const ModeSelectParts& parts) {
    engine::GameObject* week = parts.screen ? parts.screen->weekSelect.get() : nullptr;
    if (!week) {
        engine::Debug::LogWarning("Mode select: no story week panel to place the week selection on");
        return;
    }
    auto* panel = week->AddComponent<WeekSelect>();
    if (engine::Transform* name = week->transform()->Find("WeekName"))
        panel->currentWeek = name->gameObject()->GetComponent<engine::Text>();
    engine::Ref<WeekSelect> ref(panel);
    engine::Button* prev = screenparts::CreateButton("PrevWeekButton", week->transform(), {60, 60}, {-200, 130}, "<");
    prev->onClick.AddListener([ref] {
        if (WeekSelect* p = ref.get()) p->PrevWeek();
    });
    engine::Button* next = screenparts::CreateButton("NextWeekButton", week->transform(), {60, 60}, {200, 130}, ">");
    next->onClick.AddListener([ref] {
        if (WeekSelect* p = ref.get()) p->NextWeek();
    });
    panel->gPrevWeek = prev->gameObject();
    panel->gNextWeek = next->gameObject();
}
