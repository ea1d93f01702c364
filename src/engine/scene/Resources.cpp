#include "engine/scene/Resources.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/JsonText.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
// Lives to the end of the process: what is still loaded then goes with the process, not one
// resource at a time in the static destructors (read-only assets, nothing to write back).
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Cache() {
    static auto* cache = new std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>;
    return *cache;
}

// The whole file as it stands, read straight into out with the system's calls (a stream
// costs more to set up than a small asset takes to read). False when it cannot be opened; a
// read that fails part way keeps what was read.
bool ReadFile(const std::string& file, std::string& out) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.clear();
    struct stat info;
    std::size_t chunk = 65536;
    if (::fstat(fd, &info) == 0 && info.st_size > 0) chunk = static_cast<std::size_t>(info.st_size) + 1;
    std::size_t used = 0;
    for (;;) {
        // Room for the whole file and one byte more, so the read that meets its end needs none.
        if (used == out.size()) {
            out.resize(used + chunk);
            chunk = 65536;
        }
        const ssize_t got = ::read(fd, out.data() + used, out.size() - used);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        used += static_cast<std::size_t>(got);
    }
    out.resize(used);
    ::close(fd);
    return true;
}

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// No empty or absolute path, and no ".." among its '/'-separated parts (the parts a path
// splits into; repeated separators only make empty parts).
bool SafeRelative(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash - start == 2 && path[start] == '.' && path[start + 1] == '.') return false;
        start = slash + 1;
    }
    return true;
}

bool IsRegularFile(const std::string& file) {
    struct stat info;
    return ::stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Built-in types: text assets, JSON documents.
bool RegisterBuiltIns() {
    Resources::RegisterType<TextAsset>({".txt", ".json", ".bytes", ".csv", ".xml", ".lrc", ".text", ""},
                                       [](const std::string& file, const std::string& path) {
                                           auto a = std::make_shared<TextAsset>();
                                           a->name = BaseName(path);
                                           if (!ReadFile(file, a->text)) return std::shared_ptr<TextAsset>();
                                           return a;
                                       });
    Resources::RegisterType<JsonAsset>({".json"}, [](const std::string& file, const std::string& path) {
        std::string text;
        if (!ReadFile(file, text)) return std::shared_ptr<JsonAsset>();
        auto a = std::make_shared<JsonAsset>();
        a->name = BaseName(path);
        a->json = JsonText::Parse(text);
        if (a->json.is_discarded()) {
            Debug::LogError("Resources: " + file + " is not valid JSON");
            return std::shared_ptr<JsonAsset>();
        }
        return a;
    });
    Resources::RegisterType<Prefab>({".prefab"}, [](const std::string& file, const std::string& path) {
        std::string text;
        if (!ReadFile(file, text)) return std::shared_ptr<Prefab>();
        auto j = JsonText::Parse(text);
        if (j.is_discarded() || !j.is_object()) {
            Debug::LogError("Resources: prefab " + file + " is not a JSON object");
            return std::shared_ptr<Prefab>();
        }
        return Prefab::FromJson(std::move(j), path);
    });
    Texture2D::RegisterResourceTypes();
    return true;
}
}  // namespace

std::map<std::type_index, Resources::TypeEntry>& Resources::Types() {
    static std::map<std::type_index, TypeEntry> types;
    static bool builtIns = false;
    if (!builtIns) {
        builtIns = true;
        RegisterBuiltIns();
    }
    return types;
}

std::string Resources::ResolveFile(const std::string& path, const std::vector<std::string>& extensions) {
    if (!SafeRelative(path)) return "";
    // The folder and the relative path joined as a path joins them: one separator between,
    // none added after a folder that ends in one.
    std::string base = Application::streamingAssetsPath();
    if (!base.empty() && base.back() != '/') base += '/';
    base += path;
    std::string file;
    for (auto& ext : extensions) {
        file.assign(base).append(ext);
        if (IsRegularFile(file)) return file;
    }
    return "";
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, const std::string& path, bool logMissing) {
    auto& types = Types();
    auto key = std::make_pair(type, path);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    auto t = types.find(type);
    if (t == types.end()) {
        Debug::LogError(std::string("Resources: no loader registered for ") + type.name());
        return nullptr;
    }
    std::string file = ResolveFile(path, t->second.extensions);
    std::shared_ptr<void> res;
    if (!file.empty()) {
        try {
            res = t->second.load(file, path);
        } catch (...) {
            Debug::LogCurrentException("Resources: loading " + file);
        }
    }
    if (!res) {
        if (logMissing) Debug::LogWarning("Resources: nothing to load at '" + path + "'");
        return nullptr;
    }
    Cache()[key] = res;
    return res;
}

std::vector<std::string> Resources::ListFolder(std::type_index type, const std::string& folder) {
    std::vector<std::string> out;
    auto t = Types().find(type);
    if (t == Types().end() || (!folder.empty() && !SafeRelative(folder))) return out;
    fs::path dir = fs::path(Application::streamingAssetsPath()) / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        std::string fname = e.path().filename().string();
        for (auto& ext : t->second.extensions) {
            if (ext.empty() || fname.size() <= ext.size() || fname.compare(fname.size() - ext.size(), ext.size(), ext) != 0)
                continue;
            std::string stem = fname.substr(0, fname.size() - ext.size());
            out.push_back(folder.empty() ? stem : folder + "/" + stem);
            break;
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void Resources::UnloadAll() { Cache().clear(); }

int Resources::CachedCount() { return static_cast<int>(Cache().size()); }

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets(int* released) {
    int count = 0;
    // Dropping one resource can free what it held, so repeat until nothing more goes.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (auto it = Cache().begin(); it != Cache().end();) {
            if (it->second.use_count() == 1) {
                it = Cache().erase(it);
                ++count;
                dropped = true;
            } else {
                ++it;
            }
        }
    }
    if (released) *released = count;
    auto op = std::make_shared<AsyncOperation>();
    op->Finish();
    return op;
}

namespace {
std::vector<std::shared_ptr<ResourceRequest>>& PendingRequests() {
    static std::vector<std::shared_ptr<ResourceRequest>> pending;
    return pending;
}

std::weak_ptr<int>& RequestHookToken() {
    static std::weak_ptr<int> token;
    return token;
}
}  // namespace

std::shared_ptr<ResourceRequest> Resources::StartRequest(const std::string& path,
                                                         std::function<std::shared_ptr<void>()> load) {
    if (RequestHookToken().expired()) {
        auto token = std::make_shared<int>(0);
        RequestHookToken() = token;
        PendingRequests().clear();
        World::Get().AddHook(FramePhase::Update, [token] { ResourceRequest::StepPending(); });
    }
    auto request = std::make_shared<ResourceRequest>(path, std::move(load));
    PendingRequests().push_back(request);
    return request;
}

void ResourceRequest::StepPending() {
    // Taken first: a completion handler may start another request.
    std::vector<std::shared_ptr<ResourceRequest>> step = PendingRequests();
    std::vector<std::shared_ptr<ResourceRequest>> finished;
    for (auto& request : step) {
        // The first step reports half way; the second loads and finishes.
        if (++request->steps_ < 2) {
            request->SetProgress(0.5f);
            continue;
        }
        if (request->load_) request->asset_ = request->load_();
        request->load_ = nullptr;
        finished.push_back(request);
    }
    std::erase_if(PendingRequests(), [&finished](const std::shared_ptr<ResourceRequest>& r) {
        return std::find(finished.begin(), finished.end(), r) != finished.end();
    });
    for (auto& request : finished) request->Finish();
}

}  // namespace engine
