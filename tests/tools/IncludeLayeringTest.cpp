// The folders of src/ form layers; a file may include its own folder and the folders below
// it, never one above (the order and its reasons are in the README's Design section). Each
// folder is also a library that links only the ones below it, so a call upward fails to link.
// The few includes that still go up read a record's fields or a static list in the header alone
// (nothing of the higher library is linked); they are listed below, each with its reason. A new
// upward include fails here with its file and line; a listed one that is gone fails too, so the
// list stays true.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lowest first.
const std::vector<std::string> kLayers = {"engine", "frame", "services", "songs", "gameplay",
                                          "menus", "progression", "modes", "app"};

struct Allowed {
    const char* file;    // path under src/
    const char* header;  // the included path
    const char* reason;
};

// Upward includes the game's design makes, each with its reason; each reads the header alone.
constexpr const char* kSongStart =
    "scene navigation starts a song: it reads the fields of the song record it is handed (its id, whether it is "
    "in the build); the level state, the ad and the stage download are reached through SceneNavigation's steps";
const Allowed kAllowed[] = {
    {"frame/scenes/SceneController.cpp", "songs/Song.h", kSongStart},
    {"frame/stores/PlayerProgressStore.cpp", "songs/Song.h",
     "the progress store reads the id and unlock kind (fields) of the song record it is handed"},
    {"songs/GameStatic.cpp", "menus/ListSongController.h", "the scene's statics read the menu's static list of shipped song ids"},
    {"songs/LevelController.cpp", "progression/WeekSelect.h", "the level state plays a preloaded stage's music only while the week screen (its static instance) is active"},
};

int Rank(const std::string& folder) {
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == folder) return static_cast<int>(i);
    return -1;
}

struct Finding {
    std::string file, header;
    int line;
    std::string message;
};

// The upward includes of one file, its path under src/ given.
std::vector<Finding> UpwardIncludes(const std::string& path, const std::string& text) {
    std::vector<Finding> out;
    const std::string folder = path.substr(0, path.find('/'));
    const int own = Rank(folder);
    if (own < 0) return out;
    static const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/([^"]+)")re");
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const int target = Rank(m[1]);
        if (target <= own) continue;
        out.push_back({path, m[1].str() + "/" + m[2].str(), number,
                       "src/" + path + ":" + std::to_string(number) + " includes \"" + m[1].str() + "/" + m[2].str() +
                           "\": " + folder + " may not include " + m[1].str()});
    }
    return out;
}

std::string SourceRoot() { return fs::path(FOURLANE_SOURCE_ASSETS_DIR).parent_path().string() + "/src"; }

TEST(IncludeLayeringTest, NoFileIncludesAFolderAboveItsOwnUnlessListed) {
    const fs::path root = SourceRoot();
    ASSERT_TRUE(fs::is_directory(root)) << root;
    std::set<std::pair<std::string, std::string>> allowed, used;
    for (const Allowed& a : kAllowed) allowed.insert({a.file, a.header});
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string path = fs::relative(entry.path(), root).generic_string();
        for (const Finding& f : UpwardIncludes(path, text.str())) {
            if (allowed.count({f.file, f.header})) {
                used.insert({f.file, f.header});
                continue;
            }
            ADD_FAILURE() << f.message;
        }
    }
    EXPECT_GT(files, 100);
    for (const auto& pair : allowed)
        if (!used.count(pair))
            ADD_FAILURE() << "listed exception src/" << pair.first << " -> \"" << pair.second
                          << "\" is no longer there: take it off the list";
}

TEST(IncludeLayeringTest, AnUpwardIncludeIsNamedWithItsFileAndLine) {
    const auto found = UpwardIncludes("engine/audio/Mixer.cpp", "#include \"engine/core/Log.h\"\n\n#include \"songs/Song.h\"\n");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message, "src/engine/audio/Mixer.cpp:3 includes \"songs/Song.h\": engine may not include songs");
    // Downward and sideways-within-a-folder includes pass; system headers are not looked at.
    EXPECT_TRUE(UpwardIncludes("gameplay/X.cpp", "#include \"songs/Song.h\"\n#include <songs/x.h>\n").empty());
    EXPECT_TRUE(UpwardIncludes("modes/battle/X.cpp", "#include \"gameplay/GameController.h\"\n").empty());
    EXPECT_EQ(UpwardIncludes("frame/X.h", "  #  include \"app/GameScenes.h\"\n").size(), 1u);
    // The song side holds the play through RunningPlay; the play controller's header is above it.
    EXPECT_EQ(UpwardIncludes("songs/MusicController.h", "#include \"gameplay/controller/GameController.h\"\n").size(), 1u);
}

}  // namespace
