/*
 * Fetches pictures and JSON over the network into the persistent data folder and reads stored
 * files back. StartDownload checks the path, sends the request and starts DownloadRoutine, which
 * waits for the answer and then stores it: pictures are decoded and pass through StoreTexture,
 * everything else goes to StoreDownload. The reading side turns a relative path into a full one
 * first; a refused path becomes an empty string, which has to be tested before the disk is
 * touched.
 */
#include "frame/core/ImageDownloader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "frame/core/PathSafety.h"
#include "frame/core/RoutineRunner.h"

using engine::Debug;

namespace {

// Reads a whole file; false with the reason in *error when it cannot.
bool ReadWholeFile(const std::string& path, std::string* out, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *error = "Cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    // Opening a folder for reading succeeds on POSIX systems, so the kind is tested here, on the
    // open descriptor and not on the path, which could name something else by now.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *error = "Cannot read " + path + ": not a file";
        ::close(fd);
        return false;
    }
    // Cleared only once the file is open, so an earlier failure leaves *out as it was. A read
    // error further down can leave part of the file in it, which is why both callers drop the text
    // when this returns false.
    out->clear();
    char buf[64 * 1024];
    // One read may give fewer bytes than asked for, so only 0 means the end. A file of 150000
    // bytes typically arrives as 65536, 65536 and 18928 bytes, and then 0.
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the call before any byte was read; nothing is lost, so the read
            // is simply repeated.
            if (errno == EINTR) continue;
            *error = "Cannot read " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        out->append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

// The path that loadImage reads: its callers pass paths beginning with "/", which are
// appended to the folder as they are; a path without one gets the separator, so that it
// still names a file inside the folder and not one beside it.
std::string ImagePath(const std::string& relativePath) {
    if (!PathSafety::IsSafeRelativePath(relativePath)) {
        Debug::LogError("ImageDownloader: refused path " + relativePath);
        return {};
    }
    const std::string& folder = engine::Application::persistentDataPath();
    // front() needs a non-empty string, which the check above ensures by refusing "".
    return relativePath.front() == '/' ? folder + relativePath : folder + "/" + relativePath;
}

// Reads and decodes an image file; null when empty (quietly), unreadable or not an image.
std::shared_ptr<engine::Texture2D> ReadTexture(const std::string& fullPath) {
    // An empty path means that the path check refused it and has already logged that, so no second
    // line is written.
    if (fullPath.empty()) return nullptr;
    std::string bytes, error;
    if (!ReadWholeFile(fullPath, &bytes, &error)) {
        Debug::Log(error);
        return nullptr;
    }
    if (bytes.empty()) return nullptr;
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    if (!texture->LoadImage(bytes)) {
        Debug::Log("Cannot decode " + fullPath + " as an image");
        return nullptr;
    }
    return texture;
}

}  // namespace

std::string ImageDownloader::FullPath(const std::string& relativePath) {
    if (!PathSafety::IsSafeRelativePath(relativePath)) {
        Debug::LogError("ImageDownloader: refused path " + relativePath);
        return {};
    }
    return engine::Application::persistentDataPath() + "/" + relativePath;
}

std::shared_ptr<engine::WebRequest> ImageDownloader::download(const std::string& url, const std::string& relativePath,
                                                              const std::string& type,
                                                              std::function<void(bool)> onDone, bool /*reserved*/) {
    Debug::Log("Downloading...");
    Debug::Log("URL :: " + url);
    // The last argument is true even if onDone is empty: replacing an existing file depends on the
    // overload called, not on whether there is a callback.
    return StartDownload(url, relativePath, type, std::move(onDone), true);
}

std::shared_ptr<engine::WebRequest> ImageDownloader::download(const std::string& url, const std::string& relativePath,
                                                              const std::string& type) {
    Debug::Log("Downloading...");
    // With false, DownloadRoutine keeps a file that already exists. It looks for the file only
    // after the answer has come, so the request is sent in either case.
    return StartDownload(url, relativePath, type, nullptr, false);
}

std::shared_ptr<engine::WebRequest> ImageDownloader::StartDownload(const std::string& url,
                                                                   const std::string& relativePath,
                                                                   const std::string& type,
                                                                   std::function<void(bool)> onDone,
                                                                   bool withCallback) {
    // FullPath serves only as the check here, so a refused path sends no request; DownloadRoutine
    // joins the same path again when it needs it.
    if (FullPath(relativePath).empty()) {
        if (onDone) RoutineRunner::Start(ReportRefused(std::move(onDone)));
        return nullptr;
    }
    auto request = engine::WebRequest::Get(url);
    auto op = request->SendWebRequest();
    RoutineRunner::Start(DownloadRoutine(std::move(op), relativePath, type, std::move(onDone), withCallback));
    return request;
}

engine::Routine ImageDownloader::ReportRefused(std::function<void(bool)> onDone) {
    // Yielding first lets download() return its null to the caller before onDone runs, so a
    // callback never runs inside the call that registered it.
    co_yield nullptr;
    onDone(false);
}

// The strings and the callback are taken by value because the coroutine outlives the StartDownload
// call; reference parameters would dangle after the first yield.
engine::Routine ImageDownloader::DownloadRoutine(std::shared_ptr<engine::WebRequestAsyncOperation> op,
                                                 std::string relativePath, std::string type,
                                                 std::function<void(bool)> onDone, bool withCallback) {
    co_yield op;
    auto request = op->webRequest;
    if (request->result() != engine::WebRequest::Result::Success) {
        Debug::LogError(request->error());
        if (onDone) onDone(false);
        co_return;
    }
    // Joined without another check, which is sound only because StartDownload has refused unsafe
    // paths before starting this routine.
    std::string fullPath = engine::Application::persistentDataPath() + "/" + relativePath;
    if (withCallback) {
        Debug::Log("Download 100%, save image to disc ...");
    } else {
        std::error_code ec;
        // The error_code overload does not throw; if the test itself fails it gives false and the
        // routine goes on to store the file.
        if (std::filesystem::exists(fullPath, ec)) {
            Debug::Log("File exists :: " + fullPath);
            co_return;
        }
    }
    bool stored = false;
    if (type == kTypeImage) {
        // Decoded on a decoder thread, so a damaged or hostile picture cannot hold up the frame.
        auto decode = engine::Texture2D::DecodeImageAsync(request->data(), fullPath);
        // The decode result may be read only after this wait.
        co_yield decode;
        if (!decode->texture) {
            Debug::LogError("Downloaded data is not an image (" + decode->error + "); nothing written to " + fullPath);
        } else {
            stored = StoreTexture(*decode->texture, fullPath);
        }
    } else {
        stored = StoreDownload(type, request->data(), fullPath);
    }
    // A callback is called once on each way through: the failed request returns right after its
    // own call, and the early return for an existing file belongs to the overload that has no
    // callback.
    if (onDone) onDone(stored);
    if (stored) Debug::Log("Downloaded finish" + fullPath);
}

// The pixels are encoded afresh, so the file holds PNG data whatever format was downloaded and
// whatever extension fullPath has.
bool ImageDownloader::StoreTexture(const engine::Texture2D& texture, const std::string& fullPath) {
    const std::string bytes = texture.EncodeToPNG();
    if (bytes.empty()) {
        Debug::LogError("Cannot encode the downloaded image; nothing written to " + fullPath);
        return false;
    }
    std::string error;
    if (!engine::Application::WriteFileAtomic(fullPath, bytes, &error)) {
        Debug::LogError(error);
        return false;
    }
    return true;
}

bool ImageDownloader::StoreDownload(const std::string& type, const std::string& data, const std::string& fullPath) {
    // Tested before any write, so an unknown type leaves an existing file alone. Pictures do not
    // come this way, as DownloadRoutine branches on kTypeImage first.
    if (type != kTypeJson) {
        Debug::LogError("Unknown download type \"" + type + "\"; nothing written to " + fullPath);
        return false;
    }
    std::string error;
    // The data is not parsed, so malformed JSON is stored too and shows up only when it is read.
    if (!engine::Application::WriteFileAtomic(fullPath, data, &error)) {
        Debug::LogError(error);
        return false;
    }
    return true;
}

void ImageDownloader::LoadImgFromURL(const std::string& url,
                                     std::function<void(std::shared_ptr<engine::Texture2D>)> onTexture) {
    auto request = engine::WebRequest::GetTexture(url);
    RoutineRunner::Start(LoadImgRoutine(request->SendWebRequest(), std::move(onTexture)));
}

engine::Routine ImageDownloader::LoadImgRoutine(std::shared_ptr<engine::WebRequestAsyncOperation> op,
                                                std::function<void(std::shared_ptr<engine::Texture2D>)> onTexture) {
    co_yield op;
    auto request = op->webRequest;
    if (request->result() != engine::WebRequest::Result::Success) {
        Debug::LogError(request->error());
        co_return;
    }
    if (onTexture) onTexture(request->texture());
}

std::shared_ptr<engine::Sprite> ImageDownloader::loadSprite(const std::string& relativePath) {
    auto texture = ReadTexture(FullPath(relativePath));
    if (!texture) return nullptr;
    // The rectangle is in pixels, {0, 0, 640, 480} for a 640 by 480 texture. It must be built
    // before the next line moves the texture pointer away.
    engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return engine::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f});
}

std::shared_ptr<engine::Texture2D> ImageDownloader::loadImageTexture(const std::string& relativePath) {
    return ReadTexture(ImagePath(relativePath));
}

// A refused path, an unreadable file and an empty file all give ""; a caller that must tell a
// missing file apart can ask isFileExist.
std::string ImageDownloader::loadText(const std::string& relativePath) {
    std::string full = FullPath(relativePath);
    if (full.empty()) return {};
    std::string text, error;
    if (!ReadWholeFile(full, &text, &error)) {
        Debug::Log(error);
        return {};
    }
    return text;
}

bool ImageDownloader::writeText(const std::string& relativePath, const std::string& text) {
    std::string full = FullPath(relativePath);
    if (full.empty()) return false;
    std::string error;
    if (!engine::Application::WriteFileAtomic(full, text, &error)) {
        Debug::LogError(error);
        return false;
    }
    return true;
}

bool ImageDownloader::isFileExist(const std::string& relativePath) {
    std::string full = FullPath(relativePath);
    if (full.empty()) return false;
    std::error_code ec;
    // True for a folder as well as for a file; a query that fails counts as not existing.
    return std::filesystem::exists(full, ec);
}
