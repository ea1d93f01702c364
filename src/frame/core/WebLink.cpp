/*
 * Stands between outside links and the system browser: Open passes a URL on only after
 * IsWebAddress has checked its scheme, the first character of the host and every byte.
 */
#include "frame/core/WebLink.h"

#include <strings.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "frame/core/GameLog.h"

bool WebLink::IsWebAddress(const std::string& url) {
    std::size_t rest = 0;
    if (strncasecmp(url.c_str(), "https://", 8) == 0)
        rest = 8;
    else if (strncasecmp(url.c_str(), "http://", 7) == 0)
        rest = 7;
    else
        return false;
    // A host must follow: something other than a path, query or fragment right away.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    for (const char c : url) {
        // Without the cast, UTF-8 bytes would be negative where char is signed and would fall
        // under the 0x20 test.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool WebLink::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        GameLog::LogError("Link not opened (not a web address): ", engine::Debug::Printable(url));
        return false;
    }
    engine::Application::OpenURL(url);
    return true;
}
