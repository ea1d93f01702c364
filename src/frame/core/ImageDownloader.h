#pragma once
// ImageDownloader: downloads files from web addresses into the persistent data folder and
// reads them back as a sprite, as a texture on a raw image element, or as text. Downloads
// run on a "Coroutiner" host of their own (RoutineRunner), so they finish even when the
// object that asked for them goes away.
//
// Paths are relative to the persistent data folder and joined as folder + "/" + path, so a
// path that begins with "/" gives a double slash, which the file system accepts. Each part
// of a path must pass PathSafety: a path that could leave the folder ("../x", "a/../../b")
// is refused with a log line and touches no file.
//
// Download types: "image" decodes the data and stores it as a PNG file; "json" stores the
// bytes as they are. A download that cannot store its file (unknown type, failed request,
// HTTP error, data that is not an image) writes nothing and reports onDone(false).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"
#include "engine/net/WebRequest.h"

class ImageDownloader : public engine::Component {
public:
    static constexpr const char* kTypeImage = "image";
    static constexpr const char* kTypeJson = "json";

    // Logs "Downloading..." and "URL :: " + url, starts the request and the download routine
    // and returns the request at once (null when the path is refused; onDone(false) then
    // still comes, a frame later). `reserved` has no effect. onDone runs once, on the main
    // thread: true after the file was written, false when nothing was written.
    static std::shared_ptr<engine::WebRequest> download(const std::string& url, const std::string& relativePath,
                                                        const std::string& type, std::function<void(bool)> onDone,
                                                        bool reserved);
    // The same without callback and without the "URL :: " line; the file is written only when
    // none exists yet.
    static std::shared_ptr<engine::WebRequest> download(const std::string& url, const std::string& relativePath,
                                                        const std::string& type);
    // Downloads an image and hands its texture to onTexture; nothing goes to disk. A failed
    // download logs its error and does not call back.
    static void LoadImgFromURL(const std::string& url, std::function<void(std::shared_ptr<engine::Texture2D>)> onTexture);

    // The file decoded into a sprite over the whole texture with its pivot at the centre;
    // null when the file is empty, unreadable (logged) or not an image (logged).
    static std::shared_ptr<engine::Sprite> loadSprite(const std::string& relativePath);
    // Puts the decoded file on a raw image element (any element with a `texture` member
    // taking a shared_ptr<Texture2D>); false when the file is empty, unreadable or not an
    // image. Its callers pass paths that begin with "/".
    template <class RawImage>
    static bool loadImage(RawImage* element, const std::string& relativePath) {
        if (!element) return false;
        auto texture = loadImageTexture(relativePath);
        if (!texture) return false;
        element->texture = std::move(texture);
        return true;
    }
    // The texture that loadImage puts on its element; null on failure.
    static std::shared_ptr<engine::Texture2D> loadImageTexture(const std::string& relativePath);
    // The file's whole text; "" (and a log line) when it cannot be read.
    static std::string loadText(const std::string& relativePath);
    // Replaces the file with the text (through a temporary file). False, with a log line,
    // when the path is refused or the write fails; the old file then stays.
    static bool writeText(const std::string& relativePath, const std::string& text);
    static bool isFileExist(const std::string& relativePath);

    // Persistent folder + "/" + relativePath, or "" (with a log line) for a refused path.
    static std::string FullPath(const std::string& relativePath);

private:
    static std::shared_ptr<engine::WebRequest> StartDownload(const std::string& url, const std::string& relativePath,
                                                             const std::string& type, std::function<void(bool)> onDone,
                                                             bool withCallback);
    static engine::Routine DownloadRoutine(std::shared_ptr<engine::WebRequestAsyncOperation> op,
                                           std::string relativePath, std::string type,
                                           std::function<void(bool)> onDone, bool withCallback);
    static engine::Routine ReportRefused(std::function<void(bool)> onDone);
    static engine::Routine LoadImgRoutine(std::shared_ptr<engine::WebRequestAsyncOperation> op,
                                          std::function<void(std::shared_ptr<engine::Texture2D>)> onTexture);
    // Writes downloaded JSON as it came; false (logged) when nothing was written (pictures go
    // through a decode off the main thread and StoreTexture).
    static bool StoreDownload(const std::string& type, const std::string& data, const std::string& fullPath);
    // Writes a decoded picture as PNG to fullPath; false (logged) when it cannot.
    static bool StoreTexture(const engine::Texture2D& texture, const std::string& fullPath);
};
