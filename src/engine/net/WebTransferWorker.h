#pragma once
// The background side of web requests (engine-internal; game code uses WebRequest).
// One worker thread drives every transfer through libcurl's multi interface, at most
// kMaxActive busy at once; the others wait in a queue. A transfer that has brought nothing
// for a second no longer holds a place (up to kMaxOpen transfers are open in all), so a
// stalled server delays the others by no more than that second, and the stalled transfer
// itself ends at its own stall timeout.
//
// Every transfer has limits: a connect timeout, a stall timeout (no byte, or fewer than
// kMinBytesPerStallWindow, for stallTimeoutSeconds) and a body ceiling counted on the bytes
// after decompression, so a compressed body cannot grow past it. A transfer over a limit ends
// // as LimitExceeded with the reason, e.g. "body larger than 64 MB" or "no data for 30 s".
//
// Finished transfers wait in a list that the main thread takes with TakeFinished. The worker never sees a WebRequest: it only
// holds the transfer records, which the main thread reads once they are handed back.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class WebRequest;

namespace detail {

struct WebTransfer {
    // Set on the main thread before the transfer is queued; read-only afterwards.
    std::string url;
    std::string method;
    bool hasBody = false;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    long timeoutSeconds = 0;         // the whole transfer; 0 = no limit
    long connectTimeoutSeconds = 0;  // 0 = libcurl's own
    long stallTimeoutSeconds = 0;    // 0 = no limit
    std::uint64_t maxBodyBytes = 0;  // 0 = no limit
    bool followRedirects = true;
    std::string filePath;  // when set, the body goes to a temporary file beside it

    // Written by the worker; read by the main thread only after TakeFinished handed it over.
    enum class End { None, Ok, Timeout, Aborted, Failed, FileError, LimitExceeded };
    End end = End::None;
    std::string errorText;  // for Failed, FileError, LimitExceeded and a connect Timeout
    long responseCode = 0;
    std::string statusLine;  // e.g. "HTTP/1.1 404 Not Found"
    std::vector<std::pair<std::string, std::string>> responseHeaders;
    std::string data;
    std::string tempPath;  // the complete download (kept only after a 2xx answer)

    // Shared between the threads.
    std::atomic<bool> abortRequested{false};
    std::atomic<std::uint64_t> downloaded{0};
    std::atomic<std::uint64_t> expected{0};

    // Main thread only.
    std::weak_ptr<WebRequest> owner;
};

class WebTransferWorker {
public:
    static constexpr size_t kMaxActive = 8;
    static constexpr size_t kMaxOpen = 64;
    static constexpr std::uint64_t kMinBytesPerStallWindow = 64;

    // The worker, started on first use; null once it has shut down (at exit).
    static WebTransferWorker* Instance();

    void Submit(std::shared_ptr<WebTransfer> t);
    // Asks the worker to drop a transfer soon (it ends as Aborted).
    void Abort(const std::shared_ptr<WebTransfer>& t);
    std::vector<std::shared_ptr<WebTransfer>> TakeFinished();

    ~WebTransferWorker();

private:
    WebTransferWorker();
    void Run();
    void Wake();

    std::mutex mutex_;
    std::deque<std::shared_ptr<WebTransfer>> queue_;
    std::vector<std::shared_ptr<WebTransfer>> finished_;
    bool stop_ = false;
    void* multi_ = nullptr;  // CURLM*
    std::thread thread_;
};

}  // namespace detail
}  // namespace engine
