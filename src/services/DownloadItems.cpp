/*
 * Turns a finished download's response into an error item or a written file.
 */
#include "services/DownloadItems.h"

#include <cstdint>
#include <vector>

#include "frame/stores/IFileStore.h"

std::optional<HttpErrorResult> DownloadItems::Check(const HttpResponseResult& response) {
    // The status is tested before the body, so a 404 without content reports "HTTP 404" and not
    // EMPTY_FILE.
    if (!response.IsSuccessStatus()) return HttpErrorResult("HTTP " + std::to_string(response.StatusCode()));
    if (response.Data().empty()) return HttpErrorResult(EMPTY_FILE);
    return std::nullopt;
}

std::optional<HttpErrorResult> DownloadItems::StoreResponse(IFileStore& files, const HttpResponseResult& response,
                                                            const std::string& path) {
    if (auto failure = Check(response)) return failure;
    const auto data = response.Data();
    // An empty return value from WriteBytes is taken as a failed write.
    if (files.WriteBytes(path, std::vector<std::uint8_t>(data.begin(), data.end())).empty())
        return HttpErrorResult("Cannot write the downloaded file");
    return std::nullopt;
}
