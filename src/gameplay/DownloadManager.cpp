/*
 * Works through one queue of song and character downloads with a single routine at a time. A
 * request only appends an item; Update starts the head once the busy flag is clear, and the
 * routine for its kind waits for the load. Outcomes go through Settle, which shows the toast,
 * calls the matching callback and erases the item. The routines clear the busy flag themselves
 * after settling, and that is what lets the next item start.
 */
#include "gameplay/DownloadManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "frame/text/TextTranslator.h"
#include "frame/ui/ToastManager.h"
#include "gameplay/stage/CharacterResource.h"
#include "services/AssetLoader.h"
#include "songs/AssetDeliveryDownload.h"
#include "songs/Song.h"

std::string SongDownloadInfo::ToString() const { return song ? song->songName : std::string(); }

std::string CharacterDownloadInfo::ToString() const { return characterResource ? characterResource->id : std::string(); }

void DownloadManager::Awake() { Instance = this; }

void DownloadManager::DownloadSong(std::shared_ptr<Song> song, std::function<void(std::shared_ptr<Song>)> onSuccess,
                                   std::function<void(std::shared_ptr<Song>)> onFailure,
                                   std::function<void(float)> onProgress) {
    if (!song) {
        engine::Debug::LogWarning("DownloadManager: no song to download");
        return;
    }
    if (IsDownloadingSong(song)) return;
    listItemDownloads.push_back(
        std::make_shared<SongDownloadInfo>(std::move(song), std::move(onSuccess), std::move(onFailure), std::move(onProgress)));
}

bool DownloadManager::IsDownloadingSong(const std::shared_ptr<Song>& song) const {
    return std::any_of(listItemDownloads.begin(), listItemDownloads.end(), [&song](const auto& item) {
        // The queue mixes both kinds, so the cast yields null for a character item and it is
        // passed over. Songs are compared by pointer: two Song objects for the same song count as
        // different.
        const auto* queued = dynamic_cast<const SongDownloadInfo*>(item.get());
        return queued && queued->song == song;
    });
}

void DownloadManager::DownloadCharacter(std::shared_ptr<CharacterResource> character,
                                        std::function<void(std::shared_ptr<CharacterResource>)> onSuccess,
                                        std::function<void(std::shared_ptr<CharacterResource>)> onFailure,
                                        std::function<void(float)> onProgress) {
    if (!character) {
        engine::Debug::LogWarning("DownloadManager: no character to download");
        return;
    }
    if (IsDownloadingCharacter(character)) return;
    listItemDownloads.push_back(std::make_shared<CharacterDownloadInfo>(std::move(character), std::move(onSuccess),
                                                                        std::move(onFailure), std::move(onProgress)));
}

bool DownloadManager::IsDownloadingCharacter(const std::shared_ptr<CharacterResource>& character) const {
    return std::any_of(listItemDownloads.begin(), listItemDownloads.end(), [&character](const auto& item) {
        const auto* queued = dynamic_cast<const CharacterDownloadInfo*>(item.get());
        return queued && queued->characterResource == character;
    });
}

void DownloadManager::Update() {
    if (!listItemDownloads.empty() && !isDownloading_) StartHead();
}

void DownloadManager::OnDestroy() {
    // Only the routine is stopped here. Items still queued are not settled, so neither of their
    // callbacks is called from here.
    if (running_) StopCoroutine(running_);
    running_ = {};
}

void DownloadManager::StartHead() {
    // Set before the routine starts, so that a routine clearing the flag always does so after this
    // line.
    isDownloading_ = true;
    std::shared_ptr<ItemDownloadInfo> head = listItemDownloads.front();
    // The step routines are static and hold this reference instead of a plain pointer. They ask it
    // for the manager at each use and skip the work when it gives null.
    engine::Ref<DownloadManager> self(this);
    if (auto song = std::dynamic_pointer_cast<SongDownloadInfo>(head))
        running_ = StartCoroutine(SongSteps(self, std::move(song)));
    else if (auto character = std::dynamic_pointer_cast<CharacterDownloadInfo>(head))
        running_ = StartCoroutine(CharacterSteps(self, std::move(character)));
    else {
        // An item of neither kind has no routine to run. Settling it as failed shows the toast and
        // removes it, so it cannot block the items behind it.
        Settle(head, false);
        isDownloading_ = false;
    }
}

void DownloadManager::Toast(bool success) {
    const TextTranslator* translator = TextTranslator::Instance();
    const char* id = success ? SUCCESS_TEXT_ID : FAILURE_TEXT_ID;
    const char* fallback = success ? SUCCESS_TEXT : FAILURE_TEXT;
    // Without a translator the English fallback is shown; without a toast manager the outcome
    // reaches the player only through the item's callback.
    const std::string text = translator ? translator->GetCurrentLanguageText(id, fallback) : std::string(fallback);
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(text, false, {});
}

// The item is taken by value so that it outlives its own removal from the queue. It is still
// queued while the callback runs, so a callback asking for the same object again is dropped as a
// duplicate. Erasing by value rather than by position keeps this correct when the callback appends
// other items.
void DownloadManager::Settle(std::shared_ptr<ItemDownloadInfo> item, bool success) {
    Toast(success);
    if (auto* song = dynamic_cast<SongDownloadInfo*>(item.get())) {
        if (const auto& done = success ? song->OnSuccess : song->OnFailure) done(song->song);
    } else if (auto* character = dynamic_cast<CharacterDownloadInfo*>(item.get())) {
        if (const auto& done = success ? character->OnSuccess : character->OnFailure) done(character->characterResource);
    }
    std::erase(listItemDownloads, item);
}

engine::Routine DownloadManager::SongSteps(engine::Ref<DownloadManager> self, std::shared_ptr<SongDownloadInfo> item) {
    // Whichever outcome comes first settles the item; later ones are ignored.
    auto settled = std::make_shared<bool>(false);
    // Both callbacks share ownership of the item and the flag with the routine, so these stay
    // valid even if a callback is called after the routine has ended.
    auto onSuccess = [self, item, settled] {
        if (*settled) return;
        *settled = true;
        if (DownloadManager* manager = self.get()) manager->Settle(item, true);
    };
    auto onFailure = [self, item, settled] {
        if (*settled) return;
        *settled = true;
        if (DownloadManager* manager = self.get()) manager->Settle(item, false);
    };
    co_yield AssetDeliveryDownload::Instance()->DownloadMap(item->song, true, onSuccess, onFailure, item->OnProgress);
    // The download ended without an outcome (it failed, but the map is at hand): it still
    // failed, and the item goes, so that it is not fetched again every frame.
    if (!*settled) onFailure();
    // Cleared when the map routine has ended, not when its callback fires, so the next item waits
    // for the whole song routine.
    if (DownloadManager* manager = self.get()) manager->isDownloading_ = false;
}

engine::Routine DownloadManager::CharacterSteps(engine::Ref<DownloadManager> self,
                                                std::shared_ptr<CharacterDownloadInfo> item) {
    // The load is advanced by hand instead of being yielded whole, because its result arrives as
    // one of the yielded values and each has to be inspected on the way.
    engine::Routine steps = item->characterResource->Load(self.get());
    bool settled = false;
    while (steps.MoveNext()) {
        if (!settled) {
            // An empty result is final: the item fails and the load is not advanced any further.
            if (steps.Current<EmptyLoadResult>()) {
                if (DownloadManager* manager = self.get()) {
                    manager->Settle(item, false);
                    manager->isDownloading_ = false;
                }
                co_return;
            }
            if (steps.Current<LoadedObjectResult>()) {
                // After a success the loop goes on until the load has run out. The flag keeps
                // later results from settling the item a second time.
                settled = true;
                if (DownloadManager* manager = self.get()) {
                    manager->Settle(item, true);
                    manager->isDownloading_ = false;
                }
            }
        }
        // An asynchronous wait is passed on, so this routine waits for the same operation. Any
        // other yield, the result objects included, becomes a plain null yield.
        if (steps.currentKind() == engine::WaitKind::Async)
            co_yield steps.handle().promise().operation;
        else
            co_yield nullptr;
    }
    // The success branch has already cleared the busy flag. Clearing it again here could release
    // the queue while the next item is running.
    if (settled) co_return;
    // The load ended without either result: it failed.
    if (DownloadManager* manager = self.get()) {
        manager->Settle(item, false);
        manager->isDownloading_ = false;
    }
}
