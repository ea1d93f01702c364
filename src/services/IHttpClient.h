#pragma once
// IHttpClient: the web requests of the cloud service clients, each a routine that the caller
// steps (by hand with MoveNext, or by yielding it from a routine of its own) and that hands out
// one item of HttpResults.h per step:
//
//   Get:      HttpProgressResult ... then one HttpErrorResult or HttpResponseResult; the next
//             step ends the routine.
//   PostJson: the send operation itself (a WebRequestAsyncOperation, wait kind Async: wait for
//             it before stepping again), then one HttpErrorResult or HttpResponseResult.
//
// Only a request that got no answer is an error ("Connection error!!!"); an answer with any
// HTTP status is a response that carries its status. A header the engine refuses (a line
// break in it) gives one HttpErrorResult and sends nothing. Dropping a routine part way
// aborts its request.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"

// Header or query pairs, sent in this order.
using HttpPairs = std::vector<std::pair<std::string, std::string>>;

// Whether a request follows 3xx answers. Clients whose headers carry a token refuse them: a
// followed redirect would send the token to whatever host the answer names.
enum class HttpRedirects { Follow, Refuse };

class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    // GET on the URL; a query list (even an empty one) appends "?" and the pairs (key as it
    // is, value percent-encoded) in list order.
    virtual engine::Routine Get(const std::string& url, std::optional<HttpPairs> headers = std::nullopt,
                                std::optional<HttpPairs> queries = std::nullopt,
                                HttpRedirects redirects = HttpRedirects::Follow) = 0;
    // POST of the JSON document (indented, 7-bit: other characters as \uXXXX escapes) with
    // "Content-Type: application/json" set after the caller's headers.
    virtual engine::Routine PostJson(const std::string& url, const nlohmann::json& body,
                                     std::optional<HttpPairs> headers = std::nullopt,
                                     HttpRedirects redirects = HttpRedirects::Follow) = 0;

    // The same for any record with a to_json.
    template <class T>
        requires(!std::is_same_v<std::decay_t<T>, nlohmann::json>)
    engine::Routine PostJson(const std::string& url, const T& record, std::optional<HttpPairs> headers = std::nullopt,
                             HttpRedirects redirects = HttpRedirects::Follow) {
        return PostJson(url, nlohmann::json(record), std::move(headers), redirects);
    }
};
