/*
 * Runs web requests from the main thread while a worker does the transfers. Sending checks the
 * address, copies the settings into a transfer and submits it; a per-frame hook then collects
 * finished transfers, turns each into a result and finishes the operation the caller holds.
 * Pictures take one more step, as their decoding ends in a later poll. Requests are tracked by
 * weak references, so dropping one cancels its work. A global counter rises once per submitted
 * transfer and must fall once, whether the request completes, is aborted or is destroyed.
 */
#include "engine/net/WebRequest.h"

#include "engine/audio/AudioClip.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/net/WebTransferWorker.h"
#include "engine/core/World.h"

namespace engine {

namespace {

using detail::WebTransfer;
using detail::WebTransferWorker;

// Trivially destructible, so requests torn down late in the exit sequence can still count.
std::atomic<int> g_pending{0};

// The lists have no lock, so sending, completing and polling must stay on one thread. Weak
// references keep them from prolonging a request's life.
struct MainThreadState {
    // The frame hook holds the token; when the world drops its hooks the token expires and
    // the next send installs the hook again.
    std::weak_ptr<void> hookToken;
    // Serves only to pass progress on to the operations; completion finds its request through the
    // transfer's owner instead.
    std::vector<std::weak_ptr<WebRequest>> inFlight;
    // Requests whose picture is being decoded.
    std::vector<std::weak_ptr<WebRequest>> decoding;
};

MainThreadState& State() {
    static MainThreadState s;
    return s;
}

void EnsureHook() {
    auto& s = State();
    if (!s.hookToken.expired()) return;
    // After this function returns, the hook's lambda holds the only strong reference, so the token
    // lives exactly as long as the hook.
    auto token = std::make_shared<int>(0);
    s.hookToken = token;
    World::Get().AddHook(FramePhase::Update, [token] { WebRequest::PollCompleted(); });
}

bool IsSuccessCode(long code) { return code >= 200 && code < 300; }

// Only web addresses are fetched; anything else (file://, ftp://, a bare path) fails at once
// instead of reaching the worker.
bool IsWebAddress(const std::string& url) {
    // The scheme is compared without regard to case, over its 7 or 8 characters including the
    // slashes.
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

// A host in the reserved top-level domain "invalid" never resolves (the built-in placeholder
// addresses use it): such a request fails at once, without asking a name server.
bool IsReservedInvalidHost(const std::string& url) {
    // "Files.Invalid.:8080" loses its port, then its final dot, then its capitals, and
    // "files.invalid" matches. The port has to go first, since it hides the dot. A host with a
    // bracket is an IPv6 literal whose colons are not port separators, so it is left uncut.
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    const std::size_t start = scheme + 3;
    const std::size_t end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (const auto at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    if (const auto colon = host.rfind(':'); colon != std::string::npos && host.find(']') == std::string::npos)
        host.erase(colon);
    while (!host.empty() && host.back() == '.') host.pop_back();
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // ".invalid" is 8 characters long, so the size test asks for at least one character before it.
    return host == "invalid" || (host.size() > 8 && host.ends_with(".invalid"));
}

}  // namespace

std::string WebRequest::LoggedAddress() const {
    return logAddress ? url_.substr(0, url_.find_first_of("?#")) : std::string("(address withheld)");
}

const char* WebRequest::ToString(Result r) {
    switch (r) {
        case Result::InProgress: return "InProgress";
        case Result::Success: return "Success";
        case Result::ConnectionError: return "ConnectionError";
        case Result::ProtocolError: return "ProtocolError";
        case Result::DataProcessingError: return "DataProcessingError";
    }
    return "InProgress";
}

WebRequest::WebRequest(std::string url, std::string method) : url_(std::move(url)), method_(std::move(method)) {}

// Reached while unfinished, the transfer is stopped and the count given back here, because no
// later completion will find this request to do it.
WebRequest::~WebRequest() {
    if (transfer_ && !isDone())
        if (auto* w = WebTransferWorker::Instance()) w->Abort(transfer_);
    if (sent_ && !isDone()) g_pending.fetch_sub(1);
}

// Sending calls shared_from_this, which needs a shared_ptr owner, so every factory goes through
// here.
std::shared_ptr<WebRequest> WebRequest::Create(std::string url, std::string method) {
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), std::move(method)));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return Create(std::move(url), "GET"); }

// The body counts as present even when empty. An empty content type adds no header.
std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    auto r = Create(std::move(url), "POST");
    r->SetBody(std::move(body));
    if (!contentType.empty()) r->SetRequestHeader("Content-Type", contentType);
    return r;
}

// Only sets a flag; the decoding is started by Complete once the data is there.
std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
    auto r = Get(std::move(url));
    r->decodeTexture_ = true;
    return r;
}

std::shared_ptr<WebRequest> WebRequest::GetAudioClip(std::string url, std::string formatHint) {
    auto r = Get(std::move(url));
    r->decodeAudio_ = true;
    r->audioFormatHint_ = std::move(formatHint);
    return r;
}

bool WebRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    if (sent_) {
        Debug::LogError("WebRequest: header " + name + " set after the request was sent; ignored");
        return false;
    }
    // A header name or value with a line break would smuggle extra header lines. The name is
    // not echoed into the log: it could carry the line break itself.
    if (name.empty() || name.find_first_of(":\r\n") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
        Debug::LogError("WebRequest: refused a malformed header");
        return false;
    }
    // Header names ignore case, so setting "content-type" after "Content-Type" replaces the value
    // and keeps the first spelling instead of sending two headers.
    for (auto& [k, v] : requestHeaders_)
        if (strcasecmp(k.c_str(), name.c_str()) == 0) {
            v = value;
            return true;
        }
    requestHeaders_.emplace_back(name, value);
    return true;
}

void WebRequest::SetBody(std::string body) {
    if (sent_) {
        Debug::LogError("WebRequest: body set after the request was sent; ignored");
        return;
    }
    // Kept apart from body_ so that an empty body differs from none.
    hasBody_ = true;
    body_ = std::move(body);
}

void WebRequest::SetDownloadFile(std::string path) {
    if (sent_) {
        Debug::LogError("WebRequest: download file set after the request was sent; ignored");
        return;
    }
    filePath_ = std::move(path);
}

// Calling it again while the first operation is alive returns that same operation. The request
// holds it weakly, so the caller's pointer is what keeps it.
std::shared_ptr<WebRequestAsyncOperation> WebRequest::SendWebRequest() {
    if (auto op = operation_.lock()) return op;
    auto op = std::make_shared<WebRequestAsyncOperation>(shared_from_this());
    operation_ = op;
    if (sent_ || isDone()) {
        // Sent before (its first operation is gone) or aborted before sending.
        sent_ = true;
        // A request that is already over will get no further completion, so its new operation must
        // finish at once.
        if (isDone()) op->Finish();
        return op;
    }
    // Set before the checks below, which can fail without raising the pending count. Those
    // failures also mark the request done, so neither Abort nor the destructor lowers the count
    // for them.
    sent_ = true;
    if (!IsWebAddress(url_)) {
        Fail(Result::ConnectionError, "Only http and https addresses are fetched");
        op->Finish();
        return op;
    }
    if (IsReservedInvalidHost(url_)) {
        Fail(Result::ConnectionError, "Could not resolve host: the address is a placeholder");
        op->Finish();
        return op;
    }
    auto* worker = WebTransferWorker::Instance();
    if (!worker) {
        Fail(Result::ConnectionError, "Request aborted");
        op->Finish();
        return op;
    }
    // The first download into a folder in a run removes the partial downloads that killed
    // runs left there.
    if (!filePath_.empty()) {
        // A path without a slash passes an empty folder name.
        const auto slash = filePath_.find_last_of('/');
        Application::RemoveStaleTemporaryFiles(slash == std::string::npos ? std::string() : filePath_.substr(0, slash));
    }
    auto t = std::make_shared<WebTransfer>();
    t->url = url_;
    t->method = method_;
    t->hasBody = hasBody_;
    t->body = body_;
    t->headers = requestHeaders_;
    t->timeoutSeconds = timeout > 0 ? timeout : 0;
    t->connectTimeoutSeconds = connectTimeout > 0 ? connectTimeout : 0;
    t->stallTimeoutSeconds = stallTimeout > 0 ? stallTimeout : 0;
    // An explicit positive limit wins. Otherwise the default depends on where the body goes:
    // memory without a download file, the file limit with one.
    t->maxBodyBytes = maxBodyBytes > 0 ? maxBodyBytes : filePath_.empty() ? kMaxMemoryBody : kMaxFileBody;
    t->followRedirects = followRedirects;
    t->filePath = filePath_;
    // Weak, so that a transfer in the worker's hands does not keep a dropped request alive.
    t->owner = weak_from_this();
    // The request keeps its own reference, because t is moved away by Submit below. PollCompleted
    // later compares against this pointer.
    transfer_ = t;
    g_pending.fetch_add(1);
    State().inFlight.push_back(weak_from_this());
    EnsureHook();
    worker->Submit(std::move(t));
    return op;
}

// Ends the request on the spot, without waiting for the worker. It does nothing once a result is
// set, so a late call cannot change that result or lower the count twice.
void WebRequest::Abort() {
    if (isDone()) return;
    // With decode_ gone, the next poll drops the request from the decoding list instead of
    // finishing it.
    decode_.reset();
    if (transfer_)
        if (auto* w = WebTransferWorker::Instance()) w->Abort(transfer_);
    // The transfer is cut loose: when the worker hands it back, it is discarded.
    transfer_.reset();
    // A request aborted before it was sent was never counted.
    if (sent_) g_pending.fetch_sub(1);
    Fail(Result::ConnectionError, "Request aborted");
    if (auto op = operation_.lock()) op->Finish();
}

void WebRequest::Fail(Result r, std::string error) {
    result_ = r;
    error_ = std::move(error);
}

// Turns the transfer's end into a result. Each failing branch leaves the switch early, so the
// clean-up of the temporary file and the count below it is shared.
void WebRequest::Complete(WebTransfer& t) {
    responseCode_ = t.responseCode;
    responseHeaders_ = std::move(t.responseHeaders);
    // Saved because the transfer is released below and downloadedBytes needs a figure afterwards.
    finalBytes_ = t.downloaded.load();
    switch (t.end) {
        case WebTransfer::End::Aborted: Fail(Result::ConnectionError, "Request aborted"); break;
        case WebTransfer::End::Timeout:
            Fail(Result::ConnectionError, t.errorText.empty() ? "Request timeout" : t.errorText);
            break;
        case WebTransfer::End::LimitExceeded:
            // The address without its query, which may carry a key.
            Debug::LogWarning("WebRequest " + LoggedAddress() + ": " + t.errorText);
            Fail(Result::ConnectionError, t.errorText);
            break;
        case WebTransfer::End::FileError: Fail(Result::DataProcessingError, t.errorText); break;
        case WebTransfer::End::None:
        case WebTransfer::End::Failed: Fail(Result::ConnectionError, t.errorText); break;
        case WebTransfer::End::Ok: {
            // Taken before the status is checked, so the body of an error answer such as a 404 is
            // kept too.
            data_ = std::move(t.data);
            if (responseCode_ >= 400) {
                Fail(Result::ProtocolError,
                     t.statusLine.empty() ? "HTTP error " + std::to_string(responseCode_) : t.statusLine);
                break;
            }
            if (!filePath_.empty()) {
                // Codes from 400 up have already left, so this refuses the likes of a 304, whose
                // answer must not replace a stored file.
                if (!IsSuccessCode(responseCode_) || t.tempPath.empty()) {
                    Fail(Result::DataProcessingError,
                         "HTTP " + std::to_string(responseCode_) + ": nothing to store in " + filePath_);
                    break;
                }
                // The rename replaces an existing file in one step, so a reader sees the old
                // content or the new, not a half-written file. It fails if the two paths lie on
                // different file systems.
                if (::rename(t.tempPath.c_str(), filePath_.c_str()) != 0) {
                    // Read before the unlink, which may overwrite errno.
                    std::string why = std::strerror(errno);
                    ::unlink(t.tempPath.c_str());
                    t.tempPath.clear();
                    Fail(Result::DataProcessingError, "cannot move the download to " + filePath_ + ": " + why);
                    break;
                }
                // The name is gone after the rename; clearing it keeps the clean-up below from
                // trying to delete it.
                t.tempPath.clear();
            }
            if (decodeTexture_) {
                // Decoded on a decoder thread; the request finishes when the pixels are ready
                // (in PollCompleted), or fails when the picture is refused or takes too long.
                decode_ = Texture2D::DecodeImageAsync(data_, url_);
                // The result stays in progress from here until FinishDecode or Abort sets it.
                State().decoding.push_back(weak_from_this());
                break;
            }
            if (decodeAudio_) {
                // The clip is named after the last part of the address's path.
                std::string name = url_.substr(0, url_.find_first_of("?#"));
                // "music/song.ogg" gives "song.ogg". Without a slash, npos + 1 wraps to 0 and the
                // whole text is kept.
                name = name.substr(name.find_last_of('/') + 1);
                // Unlike pictures, audio is decoded right here, so a long clip holds up the frame.
                // An empty or non-2xx answer skips the decoder and fails below.
                auto clip = IsSuccessCode(responseCode_) && !data_.empty()
                                ? AudioClip::LoadFromMemory(data_, name, audioFormatHint_)
                                : nullptr;
                if (!clip) {
                    Fail(Result::DataProcessingError, "Cannot decode the downloaded data as audio");
                    break;
                }
                audioClip_ = std::move(clip);
            }
            result_ = Result::Success;
            error_.clear();
            break;
        }
    }
    // Reached with a name still set when the download was not moved into place, for example after
    // an error status.
    if (!t.tempPath.empty()) {
        ::unlink(t.tempPath.c_str());
        t.tempPath.clear();
    }
    transfer_.reset();
    if (decode_) return;  // finished by FinishDecode
    g_pending.fetch_sub(1);
    // Finishing comes last, so that whatever it triggers sees the final result and count.
    if (auto op = operation_.lock()) op->Finish();
}

// The second half of Complete for pictures, called by PollCompleted when decode_ reports done. It
// sets the result and gives back the count that Complete left standing.
void WebRequest::FinishDecode() {
    // Moved out first, so the request no longer counts as decoding, even if something below
    // throws.
    auto decode = std::move(decode_);
    decode_.reset();
    if (decode->texture) {
        texture_ = decode->texture;
        result_ = Result::Success;
        error_.clear();
    } else {
        Debug::LogWarning("WebRequest " + LoggedAddress() + ": not shown as a picture: " + decode->error);
        Fail(Result::DataProcessingError, "Cannot decode the downloaded data as an image: " + decode->error);
    }
    g_pending.fetch_sub(1);
    if (auto op = operation_.lock()) op->Finish();
}

// Returns the first match, ignoring case. A missing header and an empty one both give an empty
// string.
std::string WebRequest::GetResponseHeader(const std::string& name) const {
    for (auto& [k, v] : responseHeaders_)
        if (strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    return {};
}

float WebRequest::downloadProgress() const {
    if (isDone()) return 1.0f;
    if (!transfer_) return 0.0f;
    auto expected = transfer_->expected.load();
    // Zero means the size is not known, and would otherwise be a division by zero. 250 of 1000
    // bytes give 0.25; the clamp covers more bytes arriving than expected.
    if (expected == 0) return 0.0f;
    double p = static_cast<double>(transfer_->downloaded.load()) / static_cast<double>(expected);
    return static_cast<float>(std::clamp(p, 0.0, 1.0));
}

std::uint64_t WebRequest::downloadedBytes() const {
    if (isDone()) return finalBytes_;
    return transfer_ ? transfer_->downloaded.load() : 0;
}

// Covers requests still transferring or decoding, but not those refused before reaching the
// worker.
int WebRequest::pendingCount() { return g_pending.load(); }

// Runs once per frame from the hook: finished transfers first, then finished decodes, then
// progress for what is left.
void WebRequest::PollCompleted() {
    auto* worker = WebTransferWorker::Instance();
    if (!worker) return;
    for (auto& t : worker->TakeFinished()) {
        auto req = t->owner.lock();
        // Abort clears transfer_, so the pointers differ even while the request itself is still
        // alive.
        if (!req || req->transfer_ != t) {
            // Its request was dropped or aborted meanwhile: nothing to hand over.
            if (!t->tempPath.empty()) ::unlink(t->tempPath.c_str());
            continue;
        }
        try {
            req->Complete(*t);
        } catch (...) {
            // A completion callback failed; the other requests are still handed over.
            Debug::LogCurrentException("web request completion");
        }
    }
    Texture2D::PollImageDecodes();
    auto& s = State();
    // Returning true removes the entry: the request is gone, was aborted, or has just been
    // finished. An exception is caught inside, so the entry still goes and the remaining ones get
    // their turn.
    std::erase_if(s.decoding, [](const std::weak_ptr<WebRequest>& w) {
        auto r = w.lock();
        if (!r || !r->decode_) return true;
        if (!r->decode_->isDone()) return false;
        try {
            r->FinishDecode();
        } catch (...) {
            Debug::LogCurrentException("web request completion");
        }
        return true;
    });
    // Pruned after both completion steps, so the loop below reports progress only for requests
    // still under way.
    std::erase_if(s.inFlight, [](const std::weak_ptr<WebRequest>& w) {
        auto r = w.lock();
        return !r || r->isDone();
    });
    for (auto& w : s.inFlight)
        if (auto r = w.lock())
            if (auto op = r->operation_.lock()) op->SetProgress(r->downloadProgress());
}

}  // namespace engine
