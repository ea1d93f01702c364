#pragma once
// One HTTP request, the host's web request: build it on the main thread, send it, and wait
// for the returned operation (a routine can yield it). The transfer runs on the engine's
// web worker thread; the outcome is handed over on the main thread by the frame hook of the
// Update phase (or by PollCompleted, for code that runs no frames).
//
//   auto req = engine::WebRequest::Get(settingsUrl);
//   co_yield req->SendWebRequest();
//   if (req->result() == engine::WebRequest::Result::Success) Use(req->text());
//
// Every address comes from the caller; only http and https are accepted, redirects are
// followed (up to 32) unless followRedirects is switched off. A request that is dropped
// before it finishes is aborted.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class AudioClip;
class ImageDecodeOperation;
class Texture2D;
class WebRequest;

namespace detail {
struct WebTransfer;
}

// The operation returned by SendWebRequest; finishes on the main thread.
class WebRequestAsyncOperation : public AsyncOperation {
public:
    explicit WebRequestAsyncOperation(std::shared_ptr<WebRequest> request) : webRequest(std::move(request)) {}
    std::shared_ptr<WebRequest> webRequest;
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    enum class Result {
        InProgress,
        Success,
        ConnectionError,      // no answer: refused, unresolved, timed out, aborted, over a limit
        ProtocolError,        // the server answered with an HTTP status of 400 or more
        DataProcessingError,  // the answer came but could not be stored or decoded
    };
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static std::shared_ptr<WebRequest> Create(std::string url, std::string method);
    static std::shared_ptr<WebRequest> Get(std::string url);
    // A POST with a body; contentType goes into "Content-Type" unless empty.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body,
                                            std::string contentType = "application/x-www-form-urlencoded");
    // A GET whose answer is decoded as an image (PNG or JPEG) into texture() on completion;
    // the decode runs on a decoder thread, and data that does not decode, a picture over the
    // texture limits, or a decode over its time budget gives DataProcessingError.
    static std::shared_ptr<WebRequest> GetTexture(std::string url);
    // A GET whose answer is decoded as audio (formatHint: a file ending such as ".mp3", or empty
    // to recognise the format from the data) into audioClip() on completion; data that does not
    // decode gives DataProcessingError.
    static std::shared_ptr<WebRequest> GetAudioClip(std::string url, std::string formatHint = {});

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // --- before sending ---
    // Sets a request header, replacing one of the same name (names compare without case).
    // False, with an error line and nothing set, for an empty name, a name with ":", a name or
    // value with a line break (it would smuggle extra header lines), or a request already sent.
    bool SetRequestHeader(const std::string& name, const std::string& value);
    // The body sent with the request (any method; a GET with a body stays a GET).
    void SetBody(std::string body);
    // Writes the answer's body to this file instead of memory: it goes to a temporary file
    // in the same folder, which replaces `path` only after a complete 2xx transfer. On any
    // failure the old file stays as it was. Parent folders are created.
    void SetDownloadFile(std::string path);
    // Seconds before the request gives up (ConnectionError, "Request timeout"); 0 = no limit.
    int timeout = 0;
    // Every request has limits on what the other side can make it do; a request over one
    // fails as a ConnectionError whose error() gives the reason:
    // - seconds to connect ("no connection within 15 s"); 0 = libcurl's own;
    int connectTimeout = kDefaultConnectTimeout;
    // - seconds without a byte, or with a trickle of fewer than 64 bytes in that time
    //   ("no data for 30 s"); 0 = no limit;
    int stallTimeout = kDefaultStallTimeout;
    // - the largest body, counted after decompression ("body larger than 64 MB"); 0 = the
    //   default of its kind: kMaxMemoryBody held in memory, kMaxFileBody written to a file.
    std::uint64_t maxBodyBytes = 0;
    static constexpr int kDefaultConnectTimeout = 15;
    static constexpr int kDefaultStallTimeout = 30;
    static constexpr std::uint64_t kMaxMemoryBody = 64ull << 20;
    static constexpr std::uint64_t kMaxFileBody = 256ull << 20;
    // Whether a 3xx answer is followed to its Location. Off, the redirect answer itself is the
    // outcome: clients whose headers carry a secret switch it off, since a followed redirect
    // would send those headers to whatever host the answer names.
    bool followRedirects = true;
    // Whether the engine's own log lines about this request may name its address (without
    // the query). Requests whose address itself carries a secret switch it off.
    bool logAddress = true;

    // Starts the transfer. A second call returns the first operation and sends nothing.
    std::shared_ptr<WebRequestAsyncOperation> SendWebRequest();
    // Stops the transfer; the request then finishes as a ConnectionError ("Request aborted").
    void Abort();

    // --- the request ---
    const std::string& url() const { return url_; }
    const std::string& method() const { return method_; }
    const std::string& downloadFilePath() const { return filePath_; }

    // --- the outcome (read on the main thread) ---
    bool isDone() const { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    // Empty on success; otherwise what went wrong, e.g. "HTTP/1.1 404 Not Found".
    const std::string& error() const { return error_; }
    long responseCode() const { return responseCode_; }
    // A response header by name (without case), "" when absent; all headers of the last
    // response in the order received.
    std::string GetResponseHeader(const std::string& name) const;
    const Headers& GetResponseHeaders() const { return responseHeaders_; }
    // 0..1 while the body arrives (0 while the size is unknown), 1 when done.
    float downloadProgress() const;
    std::uint64_t downloadedBytes() const;
    // The body's bytes (empty for file downloads) and the same as text.
    const std::string& data() const { return data_; }
    const std::string& text() const { return data_; }
    // The decoded image of a GetTexture request, else null.
    std::shared_ptr<Texture2D> texture() const { return texture_; }
    // The decoded clip of a GetAudioClip request, else null.
    std::shared_ptr<AudioClip> audioClip() const { return audioClip_; }

    static const char* ToString(Result r);

    // Hands finished transfers to their requests and finishes their operations. The Update
    // frame hook calls it; call it by hand only where no frames run.
    static void PollCompleted();
    // Requests sent and not yet handed back (for tests and shutdown checks).
    static int pendingCount();

private:
    WebRequest(std::string url, std::string method);
    void Complete(detail::WebTransfer& t);
    void FinishDecode();
    void Fail(Result r, std::string error);
    // The address as the log lines name it.
    std::string LoggedAddress() const;

    std::string url_, method_;
    Headers requestHeaders_;
    bool hasBody_ = false;
    std::string body_;
    std::string filePath_;
    bool decodeTexture_ = false;
    bool decodeAudio_ = false;
    std::string audioFormatHint_;

    std::shared_ptr<detail::WebTransfer> transfer_;
    // The operation holds the request; the request only watches the operation, so that
    // dropping both aborts the transfer.
    std::weak_ptr<WebRequestAsyncOperation> operation_;
    bool sent_ = false;

    Result result_ = Result::InProgress;
    std::string error_;
    long responseCode_ = 0;
    Headers responseHeaders_;
    std::string data_;
    std::uint64_t finalBytes_ = 0;
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<AudioClip> audioClip_;
    std::shared_ptr<ImageDecodeOperation> decode_;  // while a GetTexture answer is decoded
};

}  // namespace engine
