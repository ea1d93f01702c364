// The folders of src/ form layers; a file may include its own folder and the folders below
// it, never one above (the order and its reasons are in the README's Design section). The
// few includes that go up because the game's own design calls across subsystems are listed
// below, each with its reason. A new upward include fails here with its file and line; a
// listed one that is gone fails too, so the list stays true.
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

// One permitted upward include. The file and header strings together form the key that the
// directory scan looks up. The reason is for whoever reads the table, as neither test reads it.
struct Allowed {
    // Relative to src/ with forward slashes and no leading "src/", because it is compared as plain
    // text with the path the scan builds.
    const char* file;    // path under src/
    // Spelled exactly as between the quotes of the include directive, folder first; another
    // spelling of the same header would not match.
    const char* header;  // the included path
    const char* reason;
};

// Upward includes the game's design makes, each with its reason.
constexpr const char* kSongStart =
    "scene navigation starts a song: it reads the level state, pauses the menu music, shows an ad and "
    "downloads the stage before the game scene loads";
constexpr const char* kRunningPlay =
    "the song-side controllers (music controller, event dispatch, time bar, level state, the scene's "
    "statics) act on the running play, which the game controller is";
constexpr const char* kStage =
    "the stage (map data) carries the play's music clips, voice chart and singing characters";
constexpr const char* kHomeBoot =
    "the home screen's boot sets up the selected-resource singletons, looks up the country, shows the "
    "app-open ad, waits for the song catalogue and preloads the next scene's stage assets";
constexpr const char* kIntro = "the game intro plays through the video-site player";
constexpr const char* kLoading =
    "the game's loading sequence dresses the stage in the player's chosen characters and cosmetics, which the "
    "selected-resource singletons load";
// One row permits one header in one file, so a class whose .h and .cpp both include the same
// header needs two rows, as GameIntroController does for SiteVideoPlayer.h. Moving or renaming a
// listed file means changing its rows too: the old pair would be reported as gone and the new one
// as a fresh upward include.
const Allowed kAllowed[] = {
    {"frame/HomeController.cpp", "menus/SelectedCharacterResource.h", kHomeBoot},
    {"frame/HomeController.cpp", "menus/SelectedComboTextResource.h", kHomeBoot},
    {"frame/HomeController.cpp", "menus/SelectedCountDownStartGameResource.h", kHomeBoot},
    {"frame/HomeController.cpp", "menus/SelectedHealthBarResource.h", kHomeBoot},
    {"frame/HomeController.cpp", "menus/SelectedNoteResource.h", kHomeBoot},
    {"frame/HomeController.cpp", "menus/SelectedTouchEffectResource.h", kHomeBoot},
    {"frame/HomeController.cpp", "services/AppOpenAdsManager.h", kHomeBoot},
    {"frame/HomeController.cpp", "services/GeoCountry.h", kHomeBoot},
    {"frame/HomeController.cpp", "songs/LevelController.h", kHomeBoot},
    {"frame/HomeController.cpp", "songs/SongDataLoaderController.h", kHomeBoot},
    {"frame/LoadingSceneTransition.h", "services/GameAssetManager.h", kHomeBoot},
    {"frame/GameIntroController.h", "songs/SiteVideoPlayer.h", kIntro},
    {"frame/GameIntroController.cpp", "songs/SiteVideoPlayer.h", kIntro},
    {"frame/GameIntroController.cpp", "services/VideoSitePlayer.h", kIntro},
    {"frame/SceneController.cpp", "services/AdsManager.h", kSongStart},
    {"frame/SceneController.cpp", "services/AssetDeliveryDownload.h", kSongStart},
    {"frame/SceneController.cpp", "songs/LevelController.h", kSongStart},
    {"frame/SceneController.cpp", "songs/Song.h", kSongStart},
    {"frame/PlayerProgressStore.cpp", "songs/GameStatic.h",
     "the progress store keys per-song values by the song in play"},
    {"frame/PlayerProgressStore.cpp", "songs/Song.h", "the progress store keys per-song values by the song in play"},
    {"services/AssetDeliveryDownload.cpp", "songs/LevelController.h",
     "asset delivery downloads the packs of the chosen song"},
    {"services/AssetDeliveryDownload.cpp", "songs/Song.h", "asset delivery downloads the packs of the chosen song"},
    {"services/RemoteConfig.cpp", "progression/FeatureSwitch.h",
     "remote configuration sets the feature switches from its values"},
    {"songs/DataEventHandler.cpp", "gameplay/controller/GameController.h", kRunningPlay},
    {"songs/EventHandler.cpp", "gameplay/controller/GameController.h", kRunningPlay},
    {"songs/GameStatic.cpp", "gameplay/controller/GameController.h", kRunningPlay},
    {"songs/GameStatic.h", "gameplay/controller/GameController.h", kRunningPlay},
    {"songs/LevelController.cpp", "gameplay/controller/GameController.h", kRunningPlay},
    {"songs/MusicController.h", "gameplay/controller/GameController.h", kRunningPlay},
    {"songs/MusicTimeBar.cpp", "gameplay/controller/GameController.h", kRunningPlay},
    {"songs/DebugMusicTimebar.cpp", "gameplay/controller/GameController.h", kRunningPlay},
    {"songs/GameStatic.cpp", "menus/ListSongController.h", "the scene's statics refill the song list of the menu"},
    {"songs/LevelController.cpp", "progression/WeekSelect.h", "the level state moves the week selection on a week clear"},
    {"songs/Song.cpp", "menus/SwapCharacterSelect.h", "a song record swaps its characters by the character selection"},
    {"songs/LevelData.h", "gameplay/stage/MapData.h", kStage},
    {"songs/MapConfig.cpp", "gameplay/stage/MapData.h", kStage},
    {"songs/MusicPlayer.cpp", "gameplay/stage/MapData.h", kStage},
    {"songs/MusicVideoPlayer.cpp", "gameplay/stage/MapData.h", kStage},
    {"songs/SiteVideoPlayer.cpp", "gameplay/stage/MapData.h", kStage},
    {"songs/MusicController.cpp", "gameplay/stage/Character.h", kStage},
    {"songs/PianoSoundController.cpp", "gameplay/stage/Character.h", kStage},
    {"gameplay/controller/GameControllerLoad.cpp", "menus/SelectedCharacterResource.h", kLoading},
    {"gameplay/controller/GameControllerLoad.cpp", "menus/SelectedComboTextResource.h", kLoading},
    {"gameplay/controller/GameControllerLoad.cpp", "menus/SelectedCountDownStartGameResource.h", kLoading},
    {"gameplay/controller/GameControllerLoad.cpp", "menus/SelectedHealthBarResource.h", kLoading},
    {"gameplay/controller/GameControllerLoad.cpp", "menus/SelectedNoteResource.h", kLoading},
    {"gameplay/controller/GameControllerLoad.cpp", "menus/SelectedTouchEffectResource.h", kLoading},
    {"gameplay/stage/Character.cpp", "menus/SelectedCharacter.h",
     "a stage character keeps the chosen character it was made from, whose voice setting it follows"},
    {"gameplay/controller/GameControllerEnd.cpp", "menus/SelectedCharacter.h",
     "the coins of a play are multiplied by the skill of the player's chosen character"},
    {"gameplay/controller/GameControllerEnd.cpp", "progression/GachaMasterCollection.h",
     "a won play drops gacha items, handed to the result scene"},
    {"gameplay/controller/GameControllerEnd.cpp", "progression/GameActivity.h",
     "the end of a play reports it to the progress systems through the activity queue"},
    {"gameplay/controller/GameControllerEnd.cpp", "progression/GameActivityCenter.h",
     "the end of a play reports it to the progress systems through the activity queue"},
    {"gameplay/stage/AnimationTool.cpp", "progression/ActionEvent.h",
     "a stage's animation fires action events that achievements count, through the activity queue"},
    {"gameplay/stage/AnimationTool.cpp", "progression/GameActivity.h",
     "a stage's animation fires action events that achievements count, through the activity queue"},
    {"gameplay/stage/AnimationTool.cpp", "progression/GameActivityCenter.h",
     "a stage's animation fires action events that achievements count, through the activity queue"},
};

// The position in kLayers is the rank, so a larger number means a higher layer: "engine" gives 0,
// "songs" 3 and "app" 8. Reordering kLayers therefore changes which includes count as upward.
int Rank(const std::string& folder) {
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == folder) return static_cast<int>(i);
    // An unknown folder ranks below every layer. UpwardIncludes relies on this for the including
    // file and for the included path alike.
    return -1;
}

// One upward include as found in the text, whether or not the table permits it; the caller decides
// that from file and header.
struct Finding {
    std::string file, header;
    // Counted from 1, as editors and compilers do.
    int line;
    std::string message;
};

// The upward includes of one file, its path under src/ given.
std::vector<Finding> UpwardIncludes(const std::string& path, const std::string& text) {
    // Stays in line order, with an entry for each matching directive, so a header included twice
    // is reported twice.
    std::vector<Finding> out;
    // Only the first path component counts: "gameplay/stage/MapData.h" belongs to "gameplay". A
    // file lying directly in the root has no slash, so find gives npos and the whole file name is
    // taken as the folder.
    const std::string folder = path.substr(0, path.find('/'));
    const int own = Rank(folder);
    // A file outside the known layers is not checked. Without this return its rank of -1 would
    // make an include of any known layer look upward.
    if (own < 0) return out;
    // Group 1 is the folder up to the first slash, group 2 the rest of the path. A quoted include
    // without a slash, such as "Local.h", does not match, nor does one in angle brackets. A folder
    // name holding capitals or digits would not match either, so a new layer with such a name
    // needs a wider pattern. It is static so that the expression is built once and not again for
    // each file.
    static const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/([^"]+)")re");
    std::istringstream in(text);
    std::string line;
    // The counter advances on every line, including those skipped by continue, which keeps the
    // reported number true to the file.
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const int target = Rank(m[1]);
        // Lets through the file's own folder, lower layers and unknown folders, whose -1 is below
        // any rank that gets this far. From "songs" (3), "frame" (1) passes while "menus" (5) is
        // recorded.
        if (target <= own) continue;
        out.push_back({path, m[1].str() + "/" + m[2].str(), number,
                       "src/" + path + ":" + std::to_string(number) + " includes \"" + m[1].str() + "/" + m[2].str() +
                           "\": " + folder + " may not include " + m[1].str()});
    }
    return out;
}

// The macro names a folder that sits beside src/, so its parent is the project root. It must not
// end in a slash, or parent_path would strip only that slash.
std::string SourceRoot() { return fs::path(FOURLANE_SOURCE_ASSETS_DIR).parent_path().string() + "/src"; }

// Checks the table in both directions: each upward include found must be listed, and each listed
// pair must be found.
TEST(IncludeLayeringTest, NoFileIncludesAFolderAboveItsOwnUnlessListed) {
    const fs::path root = SourceRoot();
    // Fatal, since the directory iterator below throws when the folder does not exist.
    ASSERT_TRUE(fs::is_directory(root)) << root;
    // Pairs of std::string compare by content, which the table's raw char pointers would not. The
    // used set receives only pairs that are also in allowed.
    std::set<std::pair<std::string, std::string>> allowed, used;
    for (const Allowed& a : kAllowed) allowed.insert({a.file, a.header});
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        // Counted before the file is read, so files without any include count as well.
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // generic_string gives forward slashes on every platform, which both the table's keys and
        // the folder split at '/' depend on.
        const std::string path = fs::relative(entry.path(), root).generic_string();
        for (const Finding& f : UpwardIncludes(path, text.str())) {
            if (allowed.count({f.file, f.header})) {
                // Remembered for the check after the loop; a pair met twice is stored once.
                used.insert({f.file, f.header});
                continue;
            }
            // Does not stop the test, so one run lists all the offending includes.
            ADD_FAILURE() << f.message;
        }
    }
    // Keeps the scan from passing on a nearly empty tree, where there would be no upward include
    // to find.
    EXPECT_GT(files, 100);
    for (const auto& pair : allowed)
        if (!used.count(pair))
            ADD_FAILURE() << "listed exception src/" << pair.first << " -> \"" << pair.second
                          << "\" is no longer there: take it off the list";
}

// Feeds UpwardIncludes with text held in memory, so the rule is tested apart from the real source
// tree and the table of exceptions.
TEST(IncludeLayeringTest, AnUpwardIncludeIsNamedWithItsFileAndLine) {
    const auto found = UpwardIncludes("engine/Mixer.cpp", "#include \"engine/Log.h\"\n\n#include \"songs/Song.h\"\n");
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message, "src/engine/Mixer.cpp:3 includes \"songs/Song.h\": engine may not include songs");
    // Downward and sideways-within-a-folder includes pass; system headers are not looked at.
    EXPECT_TRUE(UpwardIncludes("gameplay/X.cpp", "#include \"songs/Song.h\"\n#include <songs/x.h>\n").empty());
    // A file in a subfolder takes the rank of its top folder: "modes" (7) may include "gameplay"
    // (4).
    EXPECT_TRUE(UpwardIncludes("modes/battle/X.cpp", "#include \"gameplay/GameController.h\"\n").empty());
    // Spaces before and after the hash do not hide a directive.
    EXPECT_EQ(UpwardIncludes("frame/X.h", "  #  include \"app/GameScenes.h\"\n").size(), 1u);
}

}  // namespace
