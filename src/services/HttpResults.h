#pragma once
// The items a web request routine of IHttpClient (and the download routines built on it) hands
// out, one per step; a consumer tells them apart by type (Routine::Current<T>()). Each is made
// with its values and not changed afterwards; copies share the body, so passing a large
// download from routine to routine copies no bytes.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "frame/core/GameLog.h"

namespace engine {
class AssetBundle;
}

// The request is still running; the transfer's progress, 0..1.
class HttpProgressResult {
public:
    explicit HttpProgressResult(float progress) : progress_(progress) {}
    float Progress() const { return progress_; }

private:
    float progress_;
};

// The request failed (no answer at all, or a download that could not be used).
class HttpErrorResult {
public:
    explicit HttpErrorResult(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// An answer arrived, whatever its status: the body as text and as bytes, and the HTTP status
// (0 for a file served from the local cache, where IsFromCache is true).
class HttpResponseResult {
public:
    HttpResponseResult(std::string body, bool isFromCache, long statusCode)
        : body_(std::make_shared<const std::string>(std::move(body))), isFromCache_(isFromCache),
          statusCode_(statusCode) {}

    // The body as text; reading it also writes it to the debug log.
    const std::string& Text() const {
        GameLog::Log(*body_);
        return *body_;
    }
    std::span<const std::uint8_t> Data() const {
        return {reinterpret_cast<const std::uint8_t*>(body_->data()), body_->size()};
    }
    bool IsFromCache() const { return isFromCache_; }
    long StatusCode() const { return statusCode_; }
    bool IsSuccessStatus() const { return statusCode_ >= 200 && statusCode_ < 300; }

private:
    std::shared_ptr<const std::string> body_;
    bool isFromCache_;
    long statusCode_;
};

// The outcome of a bundle download: the opened bundle, or null when there is none.
class BundleResult {
public:
    explicit BundleResult(std::shared_ptr<engine::AssetBundle> bundle) : bundle_(std::move(bundle)) {}
    const std::shared_ptr<engine::AssetBundle>& Bundle() const { return bundle_; }

private:
    std::shared_ptr<engine::AssetBundle> bundle_;
};
