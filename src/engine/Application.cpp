/*
 * Resolves the data folder, assets folder and system language, and replaces files through a
 * temporary sibling. The two paths are worked out on first use and cached in function-local
 * statics, where an empty string means "not resolved yet"; their setters overwrite the same
 * strings. The language is looked up again on each call unless an override is set.
 */
#include "engine/Application.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

int Application::targetFrameRate = -1;

namespace {
std::string& DataPath() {
    static std::string p;
    return p;
}
std::string& AssetsPath() {
    static std::string p;
    return p;
}
std::string& LanguageOverride() {
    static std::string p;
    return p;
}

// Empty when the link cannot be read, so callers must test the result before building a path on
// it.
std::string ExecutableDir() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}
}  // namespace

// The first non-empty variable wins, and one set to an empty string counts as unset. The result is
// cached, so later changes to the environment have no effect. With only HOME=/home/u set, the path
// is /home/u/.local/share/fourlane.
const std::string& Application::persistentDataPath() {
    auto& p = DataPath();
    if (p.empty()) {
        if (const char* env = std::getenv("FOURLANE_DATA_DIR"); env && *env)
            p = env;
        else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            p = std::string(xdg) + "/fourlane";
        else if (const char* home = std::getenv("HOME"); home && *home)
            p = std::string(home) + "/.local/share/fourlane";
        else
            p = "./fourlane-data";
        std::error_code ec;
        // The error code keeps this from throwing; a folder that cannot be created goes unreported
        // here and the path is returned all the same.
        fs::create_directories(p, ec);
    }
    return p;
}

void Application::SetPersistentDataPath(const std::string& path) {
    DataPath() = path;
    std::error_code ec;
    fs::create_directories(path, ec);
}

const std::string& Application::streamingAssetsPath() {
    auto& p = AssetsPath();
    if (p.empty()) {
        if (const char* env = std::getenv("FOURLANE_ASSETS_DIR"); env && *env) {
            p = env;
        } else {
            std::string beside = ExecutableDir() + "/assets";
            std::error_code ec;
            // Without the empty check, a failed lookup would turn the candidate into "/assets" at
            // the root of the file system.
            if (!ExecutableDir().empty() && fs::is_directory(beside, ec))
                p = beside;
            else
                p = FOURLANE_SOURCE_ASSETS_DIR;
        }
    }
    return p;
}

void Application::SetStreamingAssetsPath(const std::string& path) { AssetsPath() = path; }

std::string Application::systemLanguage() {
    if (!LanguageOverride().empty()) return LanguageOverride();
    const char* lang = std::getenv("LC_ALL");
    // LC_ALL overrides LC_MESSAGES, which overrides LANG; an empty value falls through to the
    // next.
    if (!lang || !*lang) lang = std::getenv("LC_MESSAGES");
    if (!lang || !*lang) lang = std::getenv("LANG");
    if (!lang || !*lang) return "Unknown";
    // Two characters are enough for the lookup: "vi_VN.UTF-8" becomes "vi" and gives "Vietnamese".
    // strnlen stops early on a shorter value such as "C".
    std::string code(lang, strnlen(lang, 2));
    static const std::map<std::string, std::string> names = {
        {"en", "English"},    {"vi", "Vietnamese"}, {"es", "Spanish"},  {"pt", "Portuguese"}, {"fr", "French"},
        {"de", "German"},     {"it", "Italian"},    {"ru", "Russian"},  {"ja", "Japanese"},   {"ko", "Korean"},
        {"zh", "Chinese"},    {"th", "Thai"},       {"id", "Indonesian"}, {"tr", "Turkish"},  {"ar", "Arabic"},
        {"pl", "Polish"},     {"nl", "Dutch"},      {"sv", "Swedish"},  {"uk", "Ukrainian"},  {"hi", "Hindi"},
        {"ms", "Malay"},      {"cs", "Czech"},      {"el", "Greek"},    {"hu", "Hungarian"},  {"ro", "Romanian"},
        {"fi", "Finnish"},    {"da", "Danish"},     {"no", "Norwegian"}, {"nb", "Norwegian"}, {"he", "Hebrew"},
        {"C", "English"},
    };
    // "PO" is what remains of the "POSIX" locale after the cut to two characters.
    if (code == "C" || code == "PO") return "English";
    auto it = names.find(code);
    return it == names.end() ? "Unknown" : it->second;
}

void Application::SetSystemLanguageForTests(const std::string& language) { LanguageOverride() = language; }

void Application::OpenURL(const std::string& url) {
    lastUrl_ = url;
    Debug::Log("OpenURL: " + url);
}

// The data goes to a temporary file beside the target, is flushed, and is then renamed over it.
// Until the rename succeeds an existing target is untouched, and each failure after the open
// removes the temporary file.
bool Application::WriteFileAtomic(const std::string& path, std::string_view data, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return fail("cannot create folder " + target.parent_path().string() + ": " + ec.message());
    }
    if (fs::is_directory(target, ec)) return fail(path + " is a folder");
    static thread_local std::mt19937 rng(std::random_device{}());
    // The random suffix keeps concurrent writers of one path apart, and staying in the target's
    // folder lets the rename work within one file system.
    std::string tmp = path + ".tmp-" + std::to_string(rng());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot open " + tmp + ": " + std::strerror(errno));
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first because close and unlink may change errno.
            std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("cannot write " + tmp + ": " + why);
        }
        // A write may take only part of the data: if 6 of 10 bytes go out, the next pass sends the
        // remaining 4.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Flushing must come before the rename, or the final name could point at content that has not
    // reached the disk.
    bool flushed = ::fsync(fd) == 0;
    std::string why = flushed ? std::string() : std::strerror(errno);
    // A close error counts too, but it does not replace the reason of an earlier flush failure.
    if (::close(fd) != 0 && flushed) {
        flushed = false;
        why = std::strerror(errno);
    }
    if (!flushed) {
        ::unlink(tmp.c_str());
        return fail("cannot flush " + tmp + ": " + why);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail("cannot rename " + tmp + " to " + path + ": " + why);
    }
    return true;
}

}  // namespace engine
