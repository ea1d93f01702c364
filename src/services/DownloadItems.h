#pragma once
// DownloadItems: the shared steps of the file and bundle downloads that run on IHttpClient.
#include <any>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "services/HttpResults.h"

class IFileStore;

class DownloadItems {
public:
    // Whether a downloaded answer is a file: the failure item for a status outside 200-299
    // ("HTTP <code>": an error page is no file) or an empty body ("Empty downloaded file!").
    // StoreResponse then writes it to the path: the failure item, with nothing written, for
    // those or a failed write; none when the file was written.
    static constexpr const char* EMPTY_FILE = "Empty downloaded file!";

    static std::optional<HttpErrorResult> Check(const HttpResponseResult& response);
    static std::optional<HttpErrorResult> StoreResponse(IFileStore& files, const HttpResponseResult& response,
                                                        const std::string& path);
    // The plain item of the routine's last step, to hand it out once more.
    static std::any Copy(const engine::Routine& routine) { return routine.handle().promise().value; }
};
