#include "services/DownloadItems.h"

#include <cstdint>
#include <vector>

#include "frame/IFileStore.h"

std::optional<HttpErrorResult> DownloadItems::StoreResponse(IFileStore& files, const HttpResponseResult& response,
                                                            const std::string& path) {
    if (!response.IsSuccessStatus()) return HttpErrorResult("HTTP " + std::to_string(response.StatusCode()));
    const auto data = response.Data();
    if (data.empty()) return HttpErrorResult("Empty downloaded file!");
    if (files.WriteBytes(path, std::vector<std::uint8_t>(data.begin(), data.end())).empty())
        return HttpErrorResult("Cannot write the downloaded file");
    return std::nullopt;
}
