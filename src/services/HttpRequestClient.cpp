/*
 * Turns GET and JSON POST calls into routines that hand out result items. The public methods are
 * plain functions: they build the URL or body at the call and pass copies to the step routines,
 * which own the request from then on. Headers are set before sending, and one refused header ends
 * the routine with an error item. After sending, only a connection error becomes an error item; an
 * answer with status 404 still arrives as a response.
 */
#include "services/HttpRequestClient.h"

#include <cstdio>
#include <memory>

#include "engine/net/WebRequest.h"
#include "frame/core/GameLog.h"
#include "services/HttpResults.h"

namespace {

// Sets the caller's headers; false at the first one the engine refuses.
bool SetHeaders(engine::WebRequest& request, const std::optional<HttpPairs>& headers) {
    // No list counts as success. On a refusal, headers set earlier stay on the request, which the
    // callers then drop unsent.
    if (!headers) return true;
    for (const auto& [name, value] : *headers)
        if (!request.SetRequestHeader(name, value)) return false;
    return true;
}

// The routines take everything by value: they outlive the call that made them.
engine::Routine GetSteps(std::string url, std::optional<HttpPairs> headers, HttpRedirects redirects) {
    auto request = engine::WebRequest::Get(url);
    request->followRedirects = redirects == HttpRedirects::Follow;
    if (!SetHeaders(*request, headers)) {
        co_yield HttpErrorResult("Refused request header");
        co_return;
    }
    // Hands out one progress item per step until the request is done, so a quick request may give
    // none. The result is read only after this loop.
    const auto operation = request->SendWebRequest();
    while (!request->isDone()) co_yield HttpProgressResult(request->downloadProgress());
    if (request->result() == engine::WebRequest::Result::ConnectionError)
        co_yield HttpErrorResult(HttpRequestClient::CONNECTION_ERROR);
    else
        co_yield HttpResponseResult(request->text(), false, request->responseCode());
}

engine::Routine PostSteps(std::string url, std::string body, std::optional<HttpPairs> headers,
                          HttpRedirects redirects) {
    GameLog::Log(url);
    auto request = engine::WebRequest::Create(url, "POST");
    request->SetBody(std::move(body));
    request->followRedirects = redirects == HttpRedirects::Follow;
    // The caller's headers first, so that the JSON content type replaces a caller's value.
    if (!SetHeaders(*request, headers) || !request->SetRequestHeader("Content-Type", "application/json")) {
        co_yield HttpErrorResult("Refused request header");
        co_return;
    }
    // Yields the operation itself rather than progress, so the result below is valid only if the
    // consumer waits for it before stepping again.
    co_yield request->SendWebRequest();
    if (request->result() == engine::WebRequest::Result::ConnectionError)
        co_yield HttpErrorResult(HttpRequestClient::CONNECTION_ERROR);
    else
        co_yield HttpResponseResult(request->text(), false, request->responseCode());
}

}  // namespace

std::string HttpRequestClient::EscapeDataString(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // Read as unsigned: a UTF-8 byte such as 0xC3 would be negative in a signed char and print as
    // FFFFFFC3 instead of C3.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Holds the percent sign, two hex digits and the terminating zero: a space becomes
            // %20, and the two bytes C3 A9 become %C3%A9.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string HttpRequestClient::FullUrl(const std::string& url, const std::optional<HttpPairs>& queries) {
    std::string full = url;
    if (queries) {
        full += "?";
        bool first = true;
        // Pairs a=1 and b=x y give "?a=1&b=x%20y". Keys go in unescaped, so they must already be
        // fit for a URL.
        for (const auto& [key, value] : *queries) {
            if (!first) full += "&";
            first = false;
            full += key + "=" + EscapeDataString(value);
        }
    }
    return full;
}

engine::Routine HttpRequestClient::Get(const std::string& url, std::optional<HttpPairs> headers,
                                       std::optional<HttpPairs> queries, HttpRedirects redirects) {
    const std::string full = FullUrl(url, queries);
    GameLog::Log(full);
    return GetSteps(full, std::move(headers), redirects);
}

// The body is serialised before the routine is made, so the caller may change or drop the document
// afterwards. Text that is not valid UTF-8 makes dump throw from this call, not give an error
// item.
engine::Routine HttpRequestClient::PostJson(const std::string& url, const nlohmann::json& body,
                                            std::optional<HttpPairs> headers, HttpRedirects redirects) {
    // Indented, and 7-bit: characters outside ASCII go as \uXXXX escapes, which every JSON
    // reader turns back into the same text (plain ASCII gives the same bytes either way).
    return PostSteps(url, body.dump(4, ' ', true), std::move(headers), redirects);
}
