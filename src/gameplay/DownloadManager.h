#pragma once
// DownloadManager: runs the downloads the player starts from the song list and the character
// selection, one at a time and in the order asked for. A song download brings the song's map
// bundle onto the disk (AssetDeliveryDownload::DownloadMap); a character download loads the
// character's cloud asset (CharacterResource::Load). The outcome is told to the player with a
// short toast ("text_3005" "Downloaded successfully", "text_3006" "Download failed") and to
// the asking screen through the item's callbacks.
//
// - An item stays at the head of the queue while it runs; its success or failure removes it.
//   Each item runs once: a song download that ends without telling either outcome (its map
//   was at hand although the download failed) counts as failed.
// - A request for a song or character object that is already queued is dropped, with its
//   callbacks.
// - Once a frame the head item starts when nothing runs. After a character's success the next
//   item may start while the finished character's load routine runs out.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class Song;
class CharacterResource;

class ItemDownloadInfo {
public:
    virtual ~ItemDownloadInfo() = default;
    virtual std::string ToString() const = 0;
};

class SongDownloadInfo : public ItemDownloadInfo {
public:
    std::shared_ptr<Song> song;
    std::function<void(std::shared_ptr<Song>)> OnSuccess;
    std::function<void(std::shared_ptr<Song>)> OnFailure;
    std::function<void(float)> OnProgress;

    explicit SongDownloadInfo(std::shared_ptr<Song> s) : song(std::move(s)) {}
    SongDownloadInfo(std::shared_ptr<Song> s, std::function<void(std::shared_ptr<Song>)> onSuccess,
                     std::function<void(std::shared_ptr<Song>)> onFailure, std::function<void(float)> onProgress)
        : song(std::move(s)), OnSuccess(std::move(onSuccess)), OnFailure(std::move(onFailure)),
          OnProgress(std::move(onProgress)) {}
    // The song's name.
    std::string ToString() const override;
};

class CharacterDownloadInfo : public ItemDownloadInfo {
public:
    std::shared_ptr<CharacterResource> characterResource;
    std::function<void(std::shared_ptr<CharacterResource>)> OnSuccess;
    std::function<void(std::shared_ptr<CharacterResource>)> OnFailure;
    // Never called: a character's load reports no progress.
    std::function<void(float)> OnProgress;

    explicit CharacterDownloadInfo(std::shared_ptr<CharacterResource> c) : characterResource(std::move(c)) {}
    CharacterDownloadInfo(std::shared_ptr<CharacterResource> c,
                          std::function<void(std::shared_ptr<CharacterResource>)> onSuccess,
                          std::function<void(std::shared_ptr<CharacterResource>)> onFailure,
                          std::function<void(float)> onProgress)
        : characterResource(std::move(c)), OnSuccess(std::move(onSuccess)), OnFailure(std::move(onFailure)),
          OnProgress(std::move(onProgress)) {}
    // The character's id.
    std::string ToString() const override;
};

class DownloadManager : public engine::Component {
public:
    static constexpr const char* SUCCESS_TEXT_ID = "text_3005";
    static constexpr const char* SUCCESS_TEXT = "Downloaded successfully";
    static constexpr const char* FAILURE_TEXT_ID = "text_3006";
    static constexpr const char* FAILURE_TEXT = "Download failed";

    // The component, set when it is created.
    static inline engine::Ref<DownloadManager> Instance;

    // The queue, in the order of the requests; the head is the one running.
    std::vector<std::shared_ptr<ItemDownloadInfo>> listItemDownloads;

    // Queues the song unless this very song object is queued already. A null song is refused.
    void DownloadSong(std::shared_ptr<Song> song, std::function<void(std::shared_ptr<Song>)> onSuccess,
                      std::function<void(std::shared_ptr<Song>)> onFailure, std::function<void(float)> onProgress);
    bool IsDownloadingSong(const std::shared_ptr<Song>& song) const;
    // Queues the character unless this very resource is queued already. A null one is refused.
    void DownloadCharacter(std::shared_ptr<CharacterResource> character,
                           std::function<void(std::shared_ptr<CharacterResource>)> onSuccess,
                           std::function<void(std::shared_ptr<CharacterResource>)> onFailure,
                           std::function<void(float)> onProgress);
    bool IsDownloadingCharacter(const std::shared_ptr<CharacterResource>& character) const;

    // A download is running.
    bool IsBusy() const { return isDownloading_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartHead();
    // Tells the outcome (toast and callback) and takes the item off the queue.
    void Settle(std::shared_ptr<ItemDownloadInfo> item, bool success);
    static void Toast(bool success);
    static engine::Routine SongSteps(engine::Ref<DownloadManager> self, std::shared_ptr<SongDownloadInfo> item);
    static engine::Routine CharacterSteps(engine::Ref<DownloadManager> self,
                                          std::shared_ptr<CharacterDownloadInfo> item);

    bool isDownloading_ = false;
    engine::RoutineHandle running_;
};
