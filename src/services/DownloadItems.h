#pragma once
// DownloadItems: the shared steps of the file and bundle downloads that run on IHttpClient.
#include <any>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "services/HttpResults.h"

class IFileStore;

class DownloadItems {
public:
    // Writes a downloaded answer to the path. The failure item, with nothing written, for a
    // status outside 200-299 ("HTTP <code>": an error page is no file), an empty body
    // ("Empty downloaded file!") or a failed write; none when the file was written.
    static std::optional<HttpErrorResult> StoreResponse(IFileStore& files, const HttpResponseResult& response,
                                                        const std::string& path);
    // The plain item of the routine's last step, to hand it out once more.
    static std::any Copy(const engine::Routine& routine) { return routine.handle().promise().value; }
};
