#pragma once
// HttpRequestClient: IHttpClient over engine::WebRequest. It keeps no state; any number of
// its routines may run at once.
#include "services/IHttpClient.h"

class HttpRequestClient : public IHttpClient {
public:
    using IHttpClient::PostJson;

    engine::Routine Get(const std::string& url, std::optional<HttpPairs> headers = std::nullopt,
                        std::optional<HttpPairs> queries = std::nullopt,
                        HttpRedirects redirects = HttpRedirects::Follow) override;
    engine::Routine PostJson(const std::string& url, const nlohmann::json& body,
                             std::optional<HttpPairs> headers = std::nullopt,
                             HttpRedirects redirects = HttpRedirects::Follow) override;

    // The URL with "?" and the query pairs appended (none without a list).
    static std::string FullUrl(const std::string& url, const std::optional<HttpPairs>& queries);
    // Percent-encodes every byte outside the unreserved characters A-Z a-z 0-9 - _ . ~.
    static std::string EscapeDataString(const std::string& text);

    static constexpr const char* CONNECTION_ERROR = "Connection error!!!";
};
