#pragma once
// WebLink: opens a link that came from outside the game (a banner record, a remote value) in
// the system browser, when it is a web address: "http://" or "https://" (either case) followed
// by a host, without spaces or control characters. Anything else ("javascript:", "file:",
// "intent:", a bare path) is not opened; the refusal is logged with the link cut short.
#include <string>

class WebLink {
public:
    static bool IsWebAddress(const std::string& url);
    // Opens the link when IsWebAddress; true when it was opened.
    static bool Open(const std::string& url);
};
