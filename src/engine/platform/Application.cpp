/*
 * Finds the data and asset folders and the system language, and writes files so that a reader sees
 * the old or the new content, not a half-written one. Folders are looked up on first use and kept
 * in function-local strings, where empty means not yet known. WriteFileAtomic first has
 * RemoveStaleTemporaryFiles sweep the target's folder, and IsStaleTemporary decides there by file
 * name which leftovers may go. The name built by the writer and the parsing in that check must
 * therefore change together.
 */
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>

#include "engine/core/Log.h"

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

// A temporary file of a writer that is gone: "<name>.tmp-<pid>-<number>" (WriteFileAtomic) or
// "<name>.part-<pid>-<number>" (a streamed download) of a process that no longer runs, or the
// forms without the writer's id ("<name>.tmp-<number>", "<name>.part-<hex>") old enough that
// no write can still be going on.
bool IsStaleTemporary(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    auto at = name.rfind(".tmp-");
    size_t markerSize = 5;
    const auto part = name.rfind(".part-");
    // The marker nearest the end counts, since the file's own name may contain the other one.
    if (part != std::string::npos && (at == std::string::npos || part > at)) {
        at = part;
        markerSize = 6;
    }
    if (at == std::string::npos || at == 0) return false;
    // For "save.json.tmp-4321-99" the marker is at 9, so the suffix is "4321-99", first is "4321"
    // and rest is "99".
    const std::string suffix = name.substr(at + markerSize);
    const auto dash = suffix.find('-');
    const std::string first = suffix.substr(0, dash);
    const std::string rest = dash == std::string::npos ? std::string() : suffix.substr(dash + 1);
    auto digits = [](const std::string& t) {
        return !t.empty() && t.size() <= 20 && t.find_first_not_of("0123456789") == std::string::npos;
    };
    std::error_code ec;
    // The regular-file test follows links, so links are ruled out separately.
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) return false;
    if (dash == std::string::npos) {
        const bool idless = markerSize == 6 ? !first.empty() && first.size() <= 16 &&
                                                  first.find_first_not_of("0123456789abcdef") == std::string::npos
                                            : digits(first);
        if (!idless) return false;
        const auto age = fs::file_time_type::clock::now() - fs::last_write_time(entry.path(), ec);
        // If the time cannot be read the file is kept, as is one dated in the future, whose age is
        // negative.
        return !ec && age > std::chrono::minutes(10);
    }
    const bool restOk = markerSize == 6 ? !rest.empty() && rest.size() <= 16 &&
                                              rest.find_first_not_of("0123456789abcdef") == std::string::npos
                                        : digits(rest);
    // Nine digits at most keep the number within a 32-bit pid_t.
    if (!digits(first) || !restOk || first.size() > 9) return false;
    const pid_t pid = static_cast<pid_t>(std::stol(first));
    if (pid <= 0 || pid == ::getpid()) return false;  // this process's writes may be under way
    // Signal 0 sends nothing and only checks that the process exists. ESRCH alone means it is
    // gone; EPERM means it runs under another user, so the file stays.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

std::string ExecutableDir() {
    std::error_code ec;
    auto exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}
}  // namespace

// The first variable that is set and not empty wins. A failure to create the folder is not
// reported here; it shows up when something is written.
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
        fs::create_directories(p, ec);
    }
    return p;
}

// An empty path brings back the lookup in persistentDataPath on the next call.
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
            // Without the empty check, an unknown executable folder would turn the candidate into
            // "/assets" at the root.
            if (!ExecutableDir().empty() && fs::is_directory(beside, ec))
                p = beside;
            else
                p = FOURLANE_SOURCE_ASSETS_DIR;
        }
    }
    return p;
}

void Application::SetStreamingAssetsPath(const std::string& path) { AssetsPath() = path; }

// An override is returned as it stands. Otherwise the variables are tried in the usual locale
// order, and the first two letters choose the name: "pt_BR.UTF-8" gives "pt" and so "Portuguese".
std::string Application::systemLanguage() {
    if (!LanguageOverride().empty()) return LanguageOverride();
    const char* lang = std::getenv("LC_ALL");
    if (!lang || !*lang) lang = std::getenv("LC_MESSAGES");
    if (!lang || !*lang) lang = std::getenv("LANG");
    if (!lang || !*lang) return "Unknown";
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
    // "PO" is what two letters leave of "POSIX", the other name of the C locale.
    if (code == "C" || code == "PO") return "English";
    auto it = names.find(code);
    return it == names.end() ? "Unknown" : it->second;
}

void Application::SetSystemLanguageForTests(const std::string& language) { LanguageOverride() = language; }

// Clearing the assets path makes the next call look it up again. The persistent data path is not
// touched.
void Application::Reset() {
    AssetsPath().clear();
    LanguageOverride().clear();
    quitRequested_ = false;
    reachability_ = NetworkReachability::NotReachable;
    lastUrl_.clear();
    targetFrameRate = -1;
    mobilePlatform_ = false;
}

// Opens nothing: the address is only remembered and logged.
void Application::OpenURL(const std::string& url) {
    lastUrl_ = url;
    Debug::Log("OpenURL: " + url);
}

// Each folder is swept once per process, keyed by its path text. It is marked before the sweep, so
// a second thread returns at once, perhaps while the first is still deleting.
void Application::RemoveStaleTemporaryFiles(const std::string& folderPath) {
    const fs::path folder(folderPath);
    static std::mutex mutex;
    static std::set<std::string> cleaned;
    {
        std::lock_guard lock(mutex);
        if (!cleaned.insert(folder.string()).second) return;
    }
    std::error_code ec;
    // A file name without a folder gives an empty parent path, which stands for the current
    // folder. A folder that cannot be read ends the loop without an exception.
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!IsStaleTemporary(*it)) continue;
        // Has its own error code, because a failed removal stored in ec would end the loop.
        std::error_code removed;
        if (fs::remove(it->path(), removed))
            Debug::Log("Removed the temporary file " + it->path().string() + " of an interrupted write");
    }
}

// Writes a temporary file beside the target, flushes it and renames it over the target. Being in
// the same folder keeps both on one file system, which rename needs. A failure before the rename
// leaves the target as it was; error may be null.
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
    RemoveStaleTemporaryFiles(target.parent_path().string());
    // The writer's process id in the name tells a later run whether the file is abandoned.
    static thread_local std::mt19937 rng(std::random_device{}());
    // Threads of one process share the process id, so the random number keeps their files apart.
    std::string tmp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(rng());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot open " + tmp + ": " + std::strerror(errno));
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        // A write may take only part of the data: if 4096 of 10000 bytes go out, the loop goes on
        // with the remaining 5904.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved before close and unlink, which may change errno.
            std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("cannot write " + tmp + ": " + why);
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    // Flushed before the rename, so that after a crash the target's name does not stand for data
    // that never reached the disk.
    bool flushed = ::fsync(fd) == 0;
    std::string why = flushed ? std::string() : std::strerror(errno);
    // close comes first in the condition so that it runs even after a failed flush, whose reason
    // is then kept.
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
