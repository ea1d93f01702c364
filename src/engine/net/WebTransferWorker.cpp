#include "engine/net/WebTransferWorker.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "engine/platform/Application.h"

namespace fs = std::filesystem;

namespace engine::detail {

namespace {

// Set once the worker has shut down at exit: requests destroyed after that (by objects torn
// down later in the exit sequence) must not reach the worker any more.
std::atomic<bool> g_shutDown{false};

// The libcurl side of one running transfer; lives on the worker thread only.
struct Active {
    std::shared_ptr<WebTransfer> t;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    FILE* file = nullptr;
    bool writeFailed = false;
    std::string writeError;
    // Set when the transfer broke one of its limits; it then ends as LimitExceeded.
    std::string limitReason;
    char errbuf[CURL_ERROR_SIZE] = {};

    // Traffic in either direction (headers, body, upload), for the stall checks and the
    // busy count.
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastByte = Clock::now();
    Clock::time_point windowStart = Clock::now();
    std::uint64_t windowBytes = 0;
    curl_off_t lastWire = 0;
    void Traffic(std::uint64_t n) {
        if (n == 0) return;
        lastByte = Clock::now();
        windowBytes += n;
    }
};

// "64 MB" for whole megabytes, else the number of bytes.
std::string SizeText(std::uint64_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

std::string BodyTooLarge(std::uint64_t limit) { return "body larger than " + SizeText(limit); }

bool Is2xx(long code) { return code >= 200 && code < 300; }

std::string TrimLine(const char* p, size_t n) {
    std::string s(p, n);
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

size_t OnBody(char* p, size_t size, size_t n, void* user) {
    auto* a = static_cast<Active*>(user);
    size_t len = size * n;
    if (a->t->abortRequested.load()) return 0;
    // The bytes counted here are the decoded ones: a compressed body is held to the same limit.
    const std::uint64_t limit = a->t->maxBodyBytes;
    if (limit > 0 && a->t->downloaded.load() + len > limit) {
        a->limitReason = BodyTooLarge(limit);
        return 0;
    }
    if (a->file) {
        if (std::fwrite(p, 1, len, a->file) != len) {
            a->writeFailed = true;
            a->writeError = "cannot write " + a->t->tempPath + ": " + std::strerror(errno);
            return 0;
        }
    } else {
        a->t->data.append(p, len);
    }
    a->t->downloaded.fetch_add(len);
    return len;
}

size_t OnHeader(char* p, size_t size, size_t n, void* user) {
    auto* a = static_cast<Active*>(user);
    a->Traffic(size * n);
    std::string line = TrimLine(p, size * n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response begins (after a redirect or an interim answer): keep only its headers.
        a->t->statusLine = line;
        a->t->responseHeaders.clear();
    } else if (auto colon = line.find(':'); colon != std::string::npos && colon > 0) {
        size_t v = colon + 1;
        while (v < line.size() && (line[v] == ' ' || line[v] == '\t')) ++v;
        a->t->responseHeaders.emplace_back(line.substr(0, colon), line.substr(v));
    }
    return size * n;
}

int OnProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
    auto* a = static_cast<Active*>(user);
    // The bytes on the wire (a compressed body counts as sent, not as inflated).
    if (dlnow + ulnow > a->lastWire) {
        a->Traffic(static_cast<std::uint64_t>(dlnow + ulnow - a->lastWire));
        a->lastWire = dlnow + ulnow;
    }
    if (dltotal > 0) {
        a->t->expected.store(static_cast<std::uint64_t>(dltotal));
        // A promised length over the limit fails before any of it arrives.
        const std::uint64_t limit = a->t->maxBodyBytes;
        if (limit > 0 && static_cast<std::uint64_t>(dltotal) > limit) {
            a->limitReason = BodyTooLarge(limit);
            return 1;
        }
    }
    return a->t->abortRequested.load() ? 1 : 0;
}

// The stall limit: no byte at all for the stall time, or a trickle of fewer than
// kMinBytesPerStallWindow bytes in a whole stall time (a server that sends a byte a second).
bool CheckStall(Active& a, Active::Clock::time_point now) {
    const long seconds = a.t->stallTimeoutSeconds;
    if (seconds <= 0) return false;
    const auto window = std::chrono::seconds(seconds);
    if (now - a.lastByte >= window) {
        a.limitReason = "no data for " + std::to_string(seconds) + " s";
        return true;
    }
    if (now - a.windowStart >= window) {
        if (a.windowBytes < WebTransferWorker::kMinBytesPerStallWindow) {
            a.limitReason = "less than " + std::to_string(WebTransferWorker::kMinBytesPerStallWindow) + " bytes in " +
                            std::to_string(seconds) + " s";
            return true;
        }
        a.windowStart = now;
        a.windowBytes = 0;
    }
    return false;
}

// Whether the transfer still holds one of the kMaxActive places: it started or moved data
// within the last second.
bool IsBusy(const Active& a, Active::Clock::time_point now) { return now - a.lastByte < std::chrono::seconds(1); }

// "<path>.part-<process id>-<number>": the process id tells a later run that the download
// was interrupted (Application::RemoveStaleTemporaryFiles removes it then).
std::string TempNameFor(const std::string& path) {
    static thread_local std::mt19937 rng(std::random_device{}());
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(rng()));
    return path + ".part-" + std::to_string(::getpid()) + "-" + suffix;
}

void RemoveTemp(WebTransfer& t) {
    if (t.tempPath.empty()) return;
    ::unlink(t.tempPath.c_str());
    t.tempPath.clear();
}

bool HasHeader(const WebTransfer& t, const char* name) {
    for (auto& [k, v] : t.headers)
        if (strcasecmp(k.c_str(), name) == 0) return true;
    return false;
}

// Prepares the easy handle; false (with the transfer's end set) when it cannot start.
bool Setup(Active& a) {
    WebTransfer& t = *a.t;
    if (!t.filePath.empty()) {
        fs::path target(t.filePath);
        std::error_code ec;
        if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
        if (ec) {
            t.end = WebTransfer::End::FileError;
            t.errorText = "cannot create folder " + target.parent_path().string() + ": " + ec.message();
            return false;
        }
        t.tempPath = TempNameFor(t.filePath);
        a.file = std::fopen(t.tempPath.c_str(), "wbe");
        if (!a.file) {
            t.end = WebTransfer::End::FileError;
            t.errorText = "cannot open " + t.tempPath + ": " + std::strerror(errno);
            t.tempPath.clear();
            return false;
        }
    }
    a.easy = curl_easy_init();
    if (!a.easy) {
        t.end = WebTransfer::End::Failed;
        t.errorText = "cannot start a transfer";
        return false;
    }
    CURL* e = a.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    // Settings hold web addresses only: no file://, ftp:// or other schemes, also after redirects.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, t.followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Dropping a transfer during a name lookup must not wait for the lookup to end.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, a.errbuf);
    static const std::string agent = Application::productName() + "/" + Application::version();
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &a);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &a);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &a);
    if (t.timeoutSeconds > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT, t.timeoutSeconds);
    if (t.connectTimeoutSeconds > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, t.connectTimeoutSeconds);

    if (t.hasBody) {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
        if (t.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t.method.c_str());
    } else if (t.method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (t.method == "HEAD") {
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else if (t.method == "POST") {
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, 0L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
    } else {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t.method.c_str());
    }

    for (auto& [name, value] : t.headers) {
        // "Name;" is libcurl's way of sending a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        a.headers = curl_slist_append(a.headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip before a body.
    if (!HasHeader(t, "Expect")) a.headers = curl_slist_append(a.headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, a.headers);
    return true;
}

void Release(Active& a, CURLM* multi) {
    if (a.easy) {
        curl_multi_remove_handle(multi, a.easy);
        curl_easy_cleanup(a.easy);
        a.easy = nullptr;
    }
    if (a.headers) {
        curl_slist_free_all(a.headers);
        a.headers = nullptr;
    }
    if (a.file) {
        std::fclose(a.file);
        a.file = nullptr;
    }
}

// Records how the transfer ended and frees its libcurl side. A finished download is flushed
// to disk; it is kept only after a 2xx answer, for the main thread to move into place.
void End(Active& a, CURLM* multi, CURLcode code) {
    WebTransfer& t = *a.t;
    if (a.easy) curl_easy_getinfo(a.easy, CURLINFO_RESPONSE_CODE, &t.responseCode);
    if (a.file) {
        bool ok = true;
        if (code == CURLE_OK && !a.writeFailed) ok = std::fflush(a.file) == 0 && ::fsync(::fileno(a.file)) == 0;
        if (std::fclose(a.file) != 0) ok = false;
        a.file = nullptr;
        if (!ok && !a.writeFailed) {
            a.writeFailed = true;
            a.writeError = "cannot flush " + t.tempPath + ": " + std::strerror(errno);
        }
    }
    if (!a.limitReason.empty() && code != CURLE_OK) {
        t.end = WebTransfer::End::LimitExceeded;
        t.errorText = a.limitReason;
    } else if (t.abortRequested.load() && code != CURLE_OK) {
        t.end = WebTransfer::End::Aborted;
    } else if (a.writeFailed) {
        t.end = WebTransfer::End::FileError;
        t.errorText = a.writeError;
    } else if (code == CURLE_OK) {
        t.end = WebTransfer::End::Ok;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        t.end = WebTransfer::End::Timeout;
        curl_off_t connected = 0;
        if (a.easy && t.connectTimeoutSeconds > 0 &&
            curl_easy_getinfo(a.easy, CURLINFO_CONNECT_TIME_T, &connected) == CURLE_OK && connected == 0)
            t.errorText = "no connection within " + std::to_string(t.connectTimeoutSeconds) + " s";
    } else {
        t.end = WebTransfer::End::Failed;
        t.errorText = curl_easy_strerror(code);
        if (a.errbuf[0]) t.errorText += std::string(": ") + a.errbuf;
    }
    if (t.end != WebTransfer::End::Ok || !Is2xx(t.responseCode)) RemoveTemp(t);
    Release(a, multi);
}

}  // namespace

WebTransferWorker* WebTransferWorker::Instance() {
    if (g_shutDown.load()) return nullptr;
    static WebTransferWorker worker;
    return &worker;
}

WebTransferWorker::WebTransferWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { Run(); });
}

WebTransferWorker::~WebTransferWorker() {
    g_shutDown.store(true);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    Wake();
    if (thread_.joinable()) thread_.join();
    for (auto& t : finished_) RemoveTemp(*t);
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    curl_global_cleanup();
}

void WebTransferWorker::Wake() {
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void WebTransferWorker::Submit(std::shared_ptr<WebTransfer> t) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(t));
    }
    Wake();
}

void WebTransferWorker::Abort(const std::shared_ptr<WebTransfer>& t) {
    t->abortRequested.store(true);
    Wake();
}

std::vector<std::shared_ptr<WebTransfer>> WebTransferWorker::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void WebTransferWorker::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::unique_ptr<Active>> active;
    auto publish = [this](const std::shared_ptr<WebTransfer>& t) {
        std::lock_guard lock(mutex_);
        finished_.push_back(t);
    };
    for (;;) {
        std::vector<std::shared_ptr<WebTransfer>> incoming, dropped;
        {
            std::lock_guard lock(mutex_);
            if (stop_) break;
            for (auto it = queue_.begin(); it != queue_.end();) {
                if ((*it)->abortRequested.load()) {
                    dropped.push_back(std::move(*it));
                    it = queue_.erase(it);
                } else {
                    ++it;
                }
            }
            const auto now = Active::Clock::now();
            size_t busy = 0;
            for (auto& a : active) busy += IsBusy(*a, now) ? 1 : 0;
            while (!queue_.empty() && busy + incoming.size() < kMaxActive &&
                   active.size() + incoming.size() < kMaxOpen) {
                incoming.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        for (auto& t : dropped) {
            t->end = WebTransfer::End::Aborted;
            publish(t);
        }
        for (auto& t : incoming) {
            auto a = std::make_unique<Active>();
            a->t = t;
            if (!Setup(*a) || curl_multi_add_handle(multi, a->easy) != CURLM_OK) {
                if (t->end == WebTransfer::End::None) {
                    t->end = WebTransfer::End::Failed;
                    t->errorText = "cannot start a transfer";
                }
                RemoveTemp(*t);
                Release(*a, multi);
                publish(t);
                continue;
            }
            active.push_back(std::move(a));
        }
        // Aborted and stalled transfers end at once rather than at their next progress report.
        const auto now = Active::Clock::now();
        for (auto it = active.begin(); it != active.end();) {
            if ((*it)->t->abortRequested.load() || CheckStall(**it, now)) {
                End(**it, multi, CURLE_ABORTED_BY_CALLBACK);
                publish((*it)->t);
                it = active.erase(it);
            } else {
                ++it;
            }
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            CURLcode code = msg->data.result;
            for (auto it = active.begin(); it != active.end(); ++it) {
                if ((*it)->easy != easy) continue;
                End(**it, multi, code);
                publish((*it)->t);
                active.erase(it);
                break;
            }
        }
        // Sleeps until a socket is ready, a libcurl timer is due, or Submit/Abort wakes it.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: drop what is still running; its temporary files go.
    for (auto& a : active) {
        Release(*a, multi);
        RemoveTemp(*a->t);
    }
}

}  // namespace engine::detail
