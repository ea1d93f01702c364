// The walk: one input script (tests/app/fixtures/walk.txt) goes through every screen a player
// reaches today on the second launch, home -> mode select -> the story week panel and back ->
// settings -> support -> the newsletter form -> back -> the leaderboard (its name dialog first,
// then the screen) -> back -> the free-play song list -> a song (bot play, with the HUD's score
// line and pause button) -> Escape: the pause panel -> resume -> its end -> the result screen ->
// Replay -> the song again -> the result -> Home -> the song list -> mode select -> the landscape
// song list -> a landscape play (the screen on its side) -> Home -> mode select, with a picture at
// each step.
// Each picture is checked against the live scene of the
// moment it was taken: the named objects are drawn where the layout puts them. The same script
// is then run as the program itself, headless and in a window on a virtual display (SDL's
// software renderer), and the pictures are compared: headless in-process and headless program
// alike pixel for pixel, window and headless within kWindowTolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRegistration.h"
#include "app/InputScript.h"
#include "app/InputScriptPlayer.h"
#include "app/RunFrontEnd.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/InputField.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/Texture.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "engine/core/World.h"
#include "frame/core/SharedRandom.h"
#include "frame/stores/PlayerProgressStore.h"
#include "frame/scenes/SceneController.h"
#include "frame/ui/SettingController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/screens/GameUI.h"
#include "frame/ui/TimeCountDown.h"
#include "gameplay/screens/TextGameController.h"
#include "progression/AchievementScreens.h"
#include "progression/EventController.h"
#include "engine/core/Time.h"
#include "gameplay/assists/SkillContainerController.h"
#include "gameplay/assists/SkillItemController.h"
#include "gameplay/cosmetics/SelectedCharacter.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/CharacterConfig.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "engine/platform/PlayerPrefs.h"
#include "menus/CharacterResourceCollectionController.h"
#include "menus/CharacterViews.h"
#include "menus/CosmeticLists.h"
#include "menus/CustomerSupportController.h"
#include "menus/ListCharacterController.h"
#include "menus/ModeSelectController.h"
#include "modes/food/FoodGameController.h"
#include "menus/PlayerNamePopup.h"
#include "menus/SongUI.h"
#include "frame/ui/SomethingWentWrong.h"
#include "progression/LeaderboardScreen.h"
#include "frame/stores/StoreRegistry.h"
#include "menus/SubmitEmailUI.h"
#include "menus/TwoBrakkanSongUI.h"
#include "modes/battle/TwoBrakkanGameController.h"
#include "modes/battle/TwoBrakkanHealthBar.h"
#include "gameplay/notes/BoxBase.h"
#include "modes/hopping/LevelGenerator.h"
#include "modes/hopping/GameTheme.h"
#include "modes/hopping/TarnwickGameManager.h"
#include "modes/hopping/TarnwickSongUI.h"
#include "modes/shooting/GunController.h"
#include "modes/challenge/ChallengeGameControllers.h"
#include "modes/challenge/ChallengeGameLiveUpdate.h"
#include "modes/challenge/ChallengeRoadMap.h"
#include "modes/challenge/ChallengeScreens.h"
#include "modes/chartest/CharacterTestSimulatorGameController.h"
#include "modes/shooting/ShottingGameController.h"
#include "progression/RiloGameResult.h"
#include "songs/LevelController.h"
#include "support/VirtualDisplay.h"
#include "support/WindowShot.h"

namespace fs = std::filesystem;

namespace {

// One script serves all three runs. The run inside this process gets a rewritten copy of its text,
// while the program is handed this path and reads the file as it stands.
const std::string kWalk = std::string(FOURLANE_SOURCE_DIR) + "/tests/app/fixtures/walk.txt";

// Window and headless pictures of one step may differ in this share of their pixels (a channel
// more than kChannelTolerance apart): the settings screen's frame-rate label shows the window's
// own rate, and real time can put a caret or a fade one frame apart.
constexpr double kWindowTolerance = 0.01;
// The comparison is strict: channels 24 apart still match, 25 apart count as different. With the
// share above, a picture of 540 by 960 has 518400 pixels, of which 5184 may differ.
constexpr int kChannelTolerance = 24;

// Makes one shell word of any text. Inside single quotes the shell takes everything literally
// except the quote itself, so that one closes the string, adds an escaped quote and opens it
// again: it's becomes 'it'\''s'. Paths with spaces pass unharmed.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a shell command line; its exit code (-1 when it did not end normally).
int Shell(const std::string& command) {
    // std::system returns a wait status, not an exit code, so it has to be decoded: a program that
    // ends with 3 gives 3, one ended by a signal gives -1. The call blocks until the command is
    // over, and callers rely on that when they read its files next.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The walk with its pictures written into `folder`.
std::string WalkInto(const std::string& folder) {
    // A file that cannot be opened yields an empty text here; no error is raised at this point.
    std::ifstream in(kWalk);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        // The search includes both spaces, so the word must stand alone, and 6 is the length of
        // that pattern. For "12.5 shot walk-01-home.png" the match is at 4, the part before it is
        // kept and the name is taken from 10 on, with the folder put in front. A line with a #
        // anywhere is copied unchanged.
        const std::size_t at = line.find(" shot ");
        if (at != std::string::npos && line.find('#') == std::string::npos)
            line = line.substr(0, at) + " shot " + folder + "/" + line.substr(at + 6);
        out << line << "\n";
    }
    return out.str();
}

// The picture names of the walk, in order.
std::vector<std::string> WalkShots() {
    std::vector<std::string> names;
    // The names come from the same rewriting and parsing as the run itself, with "." as a dummy
    // folder that filename() strips again. The test uses this list twice: as the steps that must
    // have been checked, and as the files to compare between the runs.
    const app::InputScript script = app::InputScript::Parse(WalkInto("."), "walk.txt");
    for (const app::InputEvent& e : script.events())
        if (e.kind == app::InputEvent::Kind::Shot) names.push_back(fs::path(e.text).filename());
    return names;
}

// Share of pixels in which two pictures of one size differ by more than `channel` in a channel.
double Differing(const engine::Texture2D& a, const engine::Texture2D& b, int channel) {
    // Pictures of different sizes count as wholly different, which is above every limit used here,
    // and the pixel loops below can then index both alike.
    if (a.width() != b.width() || a.height() != b.height()) return 1.0;
    long long n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // Alpha is left out of the comparison. One channel beyond the limit is enough to count
            // the pixel, and a pixel counts once however many channels differ.
            const engine::Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (std::abs(p.r - q.r) > channel || std::abs(p.g - q.g) > channel || std::abs(p.b - q.b) > channel) ++n;
        }
    // The division is done in double: 5184 differing pixels of 540 by 960 give 0.01. No differing
    // pixel gives exactly 0, which the comparison of the two headless runs depends on.
    return static_cast<double>(n) / (static_cast<double>(a.width()) * a.height());
}

// Hands back whether the file could be decoded, so callers assert it before they look at pixels.
// They pass a picture of 1 by 1, which takes the size of the loaded file.
bool Load(const std::string& path, engine::Texture2D& picture) { return picture.LoadImage(testsupport::ReadFile(path)); }

// Holds what the steps of one walk share. CheckStep is called with the pictures in script order
// and compares each with the live scene; it notes the finished names and the song that was played,
// which a later step compares with its own.
class WalkTest : public testsupport::WindowShotTest {
protected:
    // A data folder that has seen one launch, with the support screen switched on.
    static void SecondLaunch(const std::string& folder) {
        // The folder is prepared by the program itself: one short headless run counts as the first
        // launch, so that the run which follows is the second. The settings file is written after
        // that run has ended, so the first launch does not see it. A failed assertion leaves this
        // helper only; the caller goes on.
        fs::create_directories(folder);
        ASSERT_EQ(Shell(Quoted(FOURLANE_BINARY) + " --headless --frames 60 --data-dir " + Quoted(folder) +
                        " >/dev/null 2>&1"),
                  0);
        // The same text is written for the run inside this process. The two must stay equal, or
        // the runs could show different screens and their pictures would no longer match.
        std::ofstream(folder + "/remote_config.json") << R"({"ISCLLAPI": "1", "TBMUW": "-1", "TWMUW": "-1", "SGMUW": "-1", "CHMUW": "-1", "SKILLENABLE": "1"})";
    }

    // Turns a float colour into the bytes expected in the picture. Values are clamped first, so
    // 1.2 gives 255 and does not wrap around, and then rounded: 0.5 becomes 127.5 and then 128.
    // Alpha is set to 255 whatever the colour says.
    static engine::Color32 Rgb(engine::Color c) {
        auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        return {channel(c.r), channel(c.g), channel(c.b), 255};
    }
    // The button's panel fills most of its rectangle and its white label is drawn on it.
    void ExpectButtonShown(const engine::Texture2D& picture, const engine::GameObject* button, const std::string& what) {
        // The assertions in these helpers return from the helper, not from CheckStep. A missing
        // button is reported under its name and the remaining checks of the step still run, so
        // callers may pass a null pointer from a failed search.
        ASSERT_NE(button, nullptr) << what;
        EXPECT_TRUE(button->activeInHierarchy()) << what;
        const engine::Rect r = RectOf(button);
        const engine::Image* image = button->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << what;
        // The expected colour is read from the live image, so a restyled button needs no change
        // here. Half the area leaves room for the label and the border: a button of 200 by 60 must
        // have more than 6000 pixels within 6 of the colour.
        EXPECT_GT(Count(picture, r, Rgb(image->color), 6), Area(r) / 2) << what;
        EXPECT_GT(Count(picture, r, Light), 20) << what << ": no label";
    }
    // A mode button: white, tinted by its colour block, under a dark label.
    void ExpectModeButtonShown(const engine::Texture2D& picture, const engine::GameObject* button,
                               const std::string& what) {
        ASSERT_NE(button, nullptr) << what;
        EXPECT_TRUE(button->activeInHierarchy()) << what;
        const engine::Rect r = RectOf(button);
        const engine::Image* image = button->GetComponent<engine::Image>();
        const engine::Button* b = button->GetComponent<engine::Button>();
        ASSERT_TRUE(image && b) << what;
        // The colour on the screen is the image's own colour multiplied channel by channel with
        // the tint of the button's current state. White with a tint of 0.8 is expected as 0.8,
        // which is 204 as a byte; comparing with the plain image colour would fail for a tinted
        // button.
        const engine::Color tint = b->StateTint();
        const engine::Color drawn{image->color.r * tint.r, image->color.g * tint.g, image->color.b * tint.b, 1};
        EXPECT_GT(Count(picture, r, Rgb(drawn), 6), Area(r) / 2) << what;
        // These labels are dark on a light panel, so the test for light pixels used for the other
        // buttons would match the panel itself and prove nothing.
        EXPECT_GT(Count(picture, r, [](engine::Color32 p) { return p.r < 70 && p.g < 70 && p.b < 80; }), 20)
            << what << ": no label";
    }
    void ExpectLabelShown(const engine::Texture2D& picture, engine::Transform* label, const std::string& what) {
        // Takes a transform so that the result of Find can be passed straight in; a path that does
        // not exist is then reported by name.
        ASSERT_NE(label, nullptr) << what;
        EXPECT_GT(Count(picture, RectOf(label->gameObject()), Light), 30) << what;
    }

    // The checks of each picture, against the scene as it stood when it was taken.
    void CheckStep(const std::string& name, const engine::Texture2D& picture) {
        // The file name selects the branch. The scene must still stand as it did when the picture
        // was taken, so this has to run before the next frame. A failed ASSERT in a branch returns
        // at once and skips the note at the end, so that step is also missing from the list
        // compared after the walk.
        SCOPED_TRACE(name);
        const std::string scene = engine::SceneManager::GetActiveScene().name;
        // The level controller is needed in every step, whatever scene is active, since many
        // branches compare its mode or song with the screen.
        const LevelController* level = LevelController::ins;
        ASSERT_NE(level, nullptr);
        if (name == "walk-01-home.png") {
            EXPECT_EQ(scene, SceneController::SCENE_HOME());
            engine::GameObject* tap = engine::GameObject::Find("TapToPlay");
            ASSERT_NE(tap, nullptr);
            ExpectLabelShown(picture, tap->transform()->Find("Text"), "the tap-to-play label");
        } else if (name == "walk-02-mode-select.png" || name == "walk-07-back-at-mode-select.png" ||
                   name == "walk-17-mode-select-again.png") {
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            // Three steps share this branch, so each return to mode select must leave it in the
            // same state as the first visit, with no sub-screen open.
            EXPECT_EQ(screen->currentSubScene, "");
            for (const char* mode : {"StoryModeButton", "FreePlayButton", "TwoBrakkanButton", "ChallengeButton",
                                     "FoodButton"})
                ExpectModeButtonShown(picture, engine::GameObject::Find(mode), mode);
            ExpectButtonShown(picture, engine::GameObject::Find("CurrentDifficulty"), "difficulty picker");
            ExpectButtonShown(picture, engine::GameObject::Find("SettingsButton"), "settings button");
            // The search includes inactive objects. On the first visit the settings screen may not
            // exist yet, which is fine; once it does, it has to be hidden.
            if (const SettingController* settings = engine::FindObjectOfType<SettingController>(true)) {
                EXPECT_FALSE(settings->gameObject()->activeInHierarchy()) << "the settings screen was closed";
            }
        } else if (name == "walk-03-story.png") {
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->currentSubScene, ModeSelectController::SUBSCENE_STORY_MODE);
            EXPECT_EQ(level->gameMode, GameMode::StoryMode);
            ASSERT_TRUE(screen->weekSelect);
            engine::Transform* week = screen->weekSelect->transform();
            ExpectLabelShown(picture, week->Find("WeekName"), "the week's name");
            ExpectButtonShown(picture, week->Find("PlayWeekButton")->gameObject(), "play week");
            // The sub-screen covers the mode buttons.
            const engine::Rect story = RectOf(engine::GameObject::Find("StoryModeButton"));
            // No white pixel at all is allowed in the place of the mode button, within 3 a
            // channel. Even a thin uncovered edge of the button would make the count more than 0.
            EXPECT_EQ(Count(picture, story, Rgb(engine::Color::white()), 3), 0);
        } else if (name == "walk-04-settings.png") {
            SettingController* settings = engine::FindObjectOfType<SettingController>(true);
            // Looking among inactive objects too separates two failures: the screen does not
            // exist, or it exists but was not opened.
            ASSERT_NE(settings, nullptr);
            EXPECT_TRUE(settings->gameObject()->activeInHierarchy());
            engine::Transform* root = settings->transform();
            ExpectLabelShown(picture, root->Find("Panel/Title"), "the title");
            for (const char* button : {"Panel/Links/Support", "Panel/Close", "Panel/Links/RateUs"}) {
                engine::Transform* t = root->Find(button);
                ASSERT_NE(t, nullptr) << button;
                ExpectButtonShown(picture, t->gameObject(), button);
            }
            // Over the mode buttons: their white is covered.
            const engine::Rect mode = RectOf(engine::GameObject::Find("FreePlayButton"));
            EXPECT_EQ(Count(picture, mode, Rgb(engine::Color::white()), 3), 0);
        } else if (name == "walk-05-support.png") {
            CustomerSupportController* support = engine::FindObjectOfType<CustomerSupportController>(true);
            ASSERT_NE(support, nullptr);
            EXPECT_TRUE(support->gameObject()->activeInHierarchy());
            engine::Transform* box = support->transform()->Find("Panel/Box");
            ASSERT_NE(box, nullptr);
            ExpectLabelShown(picture, box->Find("Title"), "the support title");
            for (const char* button : {"Feedback", "Newsletter", "SocialPage", "ShortVideo", "ChatServer", "VideoChannel",
                                       "Close"})
                ExpectButtonShown(picture, box->Find(button) ? box->Find(button)->gameObject() : nullptr, button);
        } else if (name == "walk-06-newsletter.png") {
            SubmitEmailUI* form = engine::FindObjectOfType<SubmitEmailUI>(true);
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->gameObject()->activeInHierarchy());
            engine::InputField* field = form->emailInput.get();
            ASSERT_NE(field, nullptr);
            // Typed, one letter taken back, confirmed: the field shows the address, dark on light.
            EXPECT_EQ(field->text(), "walker@example.org");
            const engine::Rect r = RectOf(field);
            // Two counts are needed: mostly light pixels show the field's background, and at least
            // 100 dark ones show that the typed text is drawn on it. The text check above reads
            // just the field's value and would pass with nothing drawn.
            EXPECT_GT(Count(picture, r, Light), Area(r) / 2);
            EXPECT_GT(Count(picture, r, [](engine::Color32 p) { return p.r < 90 && p.g < 90 && p.b < 90; }), 100);
        } else if (name == "walk-08-leaderboard-name.png") {
            EXPECT_EQ(scene, SceneController::SCENE_LEADERBOARD());
            PlayerNamePopup* popup = engine::FindObjectOfType<PlayerNamePopup>(true);
            ASSERT_NE(popup, nullptr);
            EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
            ASSERT_TRUE(popup->nameField);
            // The field still holds the default name in this picture. The script types another one
            // afterwards, and the next step finds it in the profile store.
            EXPECT_EQ(popup->nameField->text(), "Anonymous");
            const engine::Rect r = RectOf(popup->nameField.get());
            EXPECT_GT(Count(picture, r, Light), Area(r) / 2);
            ExpectButtonShown(picture, popup->transform()->Find("Box/SaveButton")->gameObject(), "save");
        } else if (name == "walk-09-leaderboard.png") {
            EXPECT_EQ(scene, SceneController::SCENE_LEADERBOARD());
            // The name is read back from the store, not from the dialog, so this proves that
            // saving reached it. The dialog has to be closed by then.
            EXPECT_EQ(StoreRegistry::Instance->GetProfileStore()->GetPlayerName(), "Walker");
            LeaderboardController* screen = engine::FindObjectOfType<LeaderboardController>(true);
            ASSERT_NE(screen, nullptr);
            EXPECT_FALSE(screen->playerNamePopup->gameObject()->activeInHierarchy());
            // No leaderboard function in the walk: the failure text, over the screen.
            ASSERT_TRUE(screen->somethingWentWrong);
            EXPECT_TRUE(screen->somethingWentWrong->gameObject()->activeInHierarchy());
            // Comparing with the controller's own constant tells this failure apart from other
            // texts the same panel can show.
            EXPECT_EQ(screen->somethingWentWrong->txtContent->text, LeaderboardController::LoadFailedText);
            ExpectLabelShown(picture, screen->somethingWentWrong->txtContent->transform(), "the failure text");
        } else if (name == "walk-10-mode-select-named.png") {
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            ExpectButtonShown(picture, engine::GameObject::Find("LeaderboardButton"), "leaderboard button");
            engine::GameObject* nameButton = engine::GameObject::Find("PlayerNameButton");
            ExpectButtonShown(picture, nameButton, "name button");
            // The label belongs to a newly entered scene, so the name must have been carried over
            // by the stored profile and not by the closed dialog.
            EXPECT_EQ(nameButton->GetComponent<PlayerNameButtonController>()->playerName->text, "Walker");
        } else if (name == "walk-11-play.png") {
            EXPECT_EQ(scene, SceneController::SCENE_GAME());
            GameController* game = GameController::THIS.get();
            ASSERT_NE(game, nullptr);
            EXPECT_TRUE(game->isPlaying());
            // The health bar across the top: the player's green and the opponent's red.
            HealthBar* bar = game->healthBar.get();
            ASSERT_NE(bar, nullptr);
            const engine::Rect barRect = RectOf(bar->gameObject());
            // Both colours are asked for, so a bar filled entirely by one side does not pass.
            EXPECT_GT(Count(picture, barRect, Rgb(bar->myHealthImage->color), 8), 100);
            EXPECT_GT(Count(picture, barRect, Rgb(bar->fillImage->color), 8), 100);
            // Tiles on the lanes: each one on the screen that has not reached the tap line yet
            // (a hit tile goes out) is drawn at its place.
            int seen = 0;
            // The tap line is taken in world units, as the tiles' positions are. Tiles less than
            // one unit above it, or below it, are left out of the drawing check.
            const float tapLine = game->tTapArea->position().y;
            for (BoxBase* box : game->boxsContainer->GetComponentsInChildren<BoxBase>(false)) {
                if (box->transform()->position().y < tapLine + 1.0f) continue;
                const engine::Vector3 at = game->mainCamera->WorldToScreenPoint(box->transform()->position());
                // The margin of 10 pixels is wider than the 6 the sample square reaches to each
                // side, so the square lies fully inside the picture and its pixel count is not cut
                // short.
                if (at.x < 10 || at.y < 10 || at.x > picture.width() - 10 || at.y > picture.height() - 10) continue;
                ++seen;
                const engine::Rect around{at.x - 6, at.y - 6, 12, 12};
                // The square has 144 pixels, so fewer than 72 may show the bare background. The
                // test asks for something other than background and does not depend on a tile's
                // colour.
                EXPECT_LT(Count(picture, around, Rgb(game->mainCamera->backgroundColor), 3), Area(around) / 2)
                    << "a tile at " << at.x << "," << at.y;
            }
            // Without this the loop would pass when no tile was on the screen at all.
            EXPECT_GT(seen, 0);
            // The HUD: the score line under the health bar (the bot's two lines) and the pause
            // button in the top right corner.
            GameUI* ui = game->gameUI.get();
            ASSERT_NE(ui, nullptr);
            ASSERT_TRUE(ui->textInfo);
            // rfind with position 0 looks at the start of the text alone, so this is a "starts
            // with" check; the score after the first line may be anything.
            EXPECT_EQ(ui->textInfo->text.rfind("BOT PLAY\n", 0), 0u) << ui->textInfo->text;
            ExpectLabelShown(picture, ui->textInfo->transform(), "the score line");
            ExpectButtonShown(picture, ui->buttonPause.get(), "the pause button");
        } else if (name == "walk-12-pause.png") {
            // Escape pressed the pause button: the panel over the stopped play.
            EXPECT_EQ(scene, SceneController::SCENE_GAME());
            GameController* game = GameController::THIS.get();
            ASSERT_NE(game, nullptr);
            // The state and the time scale are both checked: the panel alone could be open while
            // the song and the tiles went on moving behind it.
            EXPECT_EQ(game->gameState, GameState::PAUSE);
            EXPECT_EQ(engine::Time::timeScale(), 0.0f);
            GameUI* ui = game->gameUI.get();
            ASSERT_NE(ui, nullptr);
            ASSERT_TRUE(ui->pausePanel);
            EXPECT_TRUE(ui->pausePanel->activeInHierarchy());
            engine::Transform* panel = ui->pausePanel->transform();
            ExpectLabelShown(picture, panel->Find("Title"), "the pause title");
            for (const char* button : {"Resume", "Replay", "Home"})
                ExpectButtonShown(picture, panel->Find(button) ? panel->Find(button)->gameObject() : nullptr, button);
            // Kept for the replay step, which must find the same song again. The steps therefore
            // depend on their order: this one has to run before walk-14, and until it does the
            // member is -1.
            playedSong_ = level->currentSongId;
        } else if (name == "walk-13-result.png" || name == "walk-15-result-again.png") {
            // The song result: VICTORY in its yellow, every line of the summary, and the ways on
            // of a won free-play song.
            EXPECT_EQ(scene, SceneController::SCENE_GAME_RESULT());
            // This search takes no inactive objects, so a result screen that is present but
            // switched off is reported as missing.
            const RiloGameResult* result = engine::FindObjectOfType<RiloGameResult>();
            ASSERT_NE(result, nullptr);
            EXPECT_TRUE(result->isShown);
            ASSERT_TRUE(result->gameResultText && result->txtResult);
            EXPECT_EQ(result->gameResultText->text, "<color=#FBEF73>VICTORY</color>");
            // The colour is the one in the text's own tag: FB, EF and 73 in hex are 251, 239 and
            // 115. The tolerance of 16 admits slightly mixed pixels at the edges of the letters. A
            // wrong tag, or one that is not applied, leaves too few matching pixels.
            EXPECT_GT(Count(picture, RectOf(result->gameResultText.get()), engine::Color32{251, 239, 115, 255}, 16),
                      300);
            // The text is compared with the song the level controller holds, so the result must
            // belong to the song that was played, not just to some song.
            EXPECT_EQ(result->txtResult->text.rfind(level->GetCurrentSong()->singer + " - ", 0), 0u)
                << result->txtResult->text;
            EXPECT_GT(Count(picture, RectOf(result->txtResult.get()), Light), 300) << "the summary is drawn";
            // The loop holds pointers to the references, so a message can use the name of the
            // object itself. ExpectButtonShown also wants each button active, so a next button
            // hidden after a win is a failure.
            for (const engine::Ref<engine::GameObject>* button : {&result->btnHome, &result->btnReplay, &result->btnNext})
                ExpectButtonShown(picture, button->get(), (*button)->name());
        } else if (name == "walk-14-replay.png") {
            // Replay: the same song plays again.
            EXPECT_EQ(scene, SceneController::SCENE_GAME());
            GameController* game = GameController::THIS.get();
            ASSERT_NE(game, nullptr);
            EXPECT_TRUE(game->isPlaying());
            // Compares with the song noted at the pause step. A replay that started another song
            // would still pass the checks for a running game above.
            EXPECT_EQ(level->currentSongId, playedSong_);
        } else if (name == "walk-16-song-list.png") {
            // Home from a free-play result: the free-play song list.
            EXPECT_EQ(scene, SceneController::SCENE_LEVEL_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            // The scene differs from the mode select steps, yet the same controller runs in it;
            // the sub-scene tells which list is open.
            EXPECT_EQ(screen->currentSubScene, ModeSelectController::SUBSCENE_FREE_PLAY);
        } else if (name == "walk-rising-01-landscape-list.png") {
            // The landscape mode's song list, its cells in that mode.
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->currentSubScene, ModeSelectController::SUBSCENE_FREE_PLAY_LANDSCAPE);
            EXPECT_EQ(level->gameMode, GameMode::FreePlayLandscape);
            ASSERT_TRUE(screen->freePlayLandscapeController);
            int cells = 0;
            for (SongUI* cell : screen->freePlayLandscapeController->GetComponentsInChildren<SongUI>(false)) {
                // Each cell carries the mode it will start. A cell left in the ordinary free-play
                // mode would look right in the picture and open the portrait game.
                EXPECT_EQ(cell->gameMode, GameMode::FreePlayLandscape);
                ++cells;
            }
            // The count is checked because the loop alone would also pass with an empty list.
            EXPECT_GT(cells, 1);
            ExpectButtonShown(picture, engine::GameObject::Find("PlayButton"), "a cell's play button");
        } else if (name == "walk-rising-02-landscape-play.png") {
            // The play in the landscape scene, the screen on its side: the player's tiles over
            // the left area, the opponent's over the right one, both areas on one tap line.
            EXPECT_EQ(scene, SceneController::SCENE_GAME_LANDSCAPE());
            EXPECT_EQ(level->gameMode, GameMode::FreePlayLandscape);
            GameController* game = GameController::THIS.get();
            ASSERT_NE(game, nullptr);
            EXPECT_TRUE(game->isPlaying());
            // The landscape scene has a second tap area for the opponent. It has to exist before
            // its height is compared, and the loop below can use the first line for both sides
            // because the two are level.
            ASSERT_TRUE(game->tTapArea2);
            EXPECT_FLOAT_EQ(game->tTapArea->position().y, game->tTapArea2->position().y);
            int seen = 0;
            for (BoxBase* box : game->boxsContainer->GetComponentsInChildren<BoxBase>(false)) {
                if (box->transform()->position().y < game->tTapArea->position().y + 1.0f) continue;
                const engine::Vector3 at = game->mainCamera->WorldToScreenPoint(box->transform()->position());
                if (at.x < 10 || at.y < 10 || at.x > picture.width() - 10 || at.y > picture.height() - 10) continue;
                ++seen;
                // Two yes or no values must agree: the left half exactly when the tile is the
                // player's. In a picture 960 wide, a player's tile at x 200 passes and an
                // opponent's tile at 200 fails, as does a player's tile at 700.
                EXPECT_EQ(at.x < picture.width() / 2.0f, !box->isOpponent) << "a tile over its side's area";
                const engine::Rect around{at.x - 6, at.y - 6, 12, 12};
                EXPECT_LT(Count(picture, around, Rgb(game->mainCamera->backgroundColor), 3), Area(around) / 2)
                    << "a tile at " << at.x << "," << at.y;
            }
            EXPECT_GT(seen, 0);
        } else if (name == "walk-rising-03-mode-select.png") {
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->currentSubScene, "");
            ExpectModeButtonShown(picture, engine::GameObject::Find("FreePlayLandscapeButton"), "landscape button");
        } else if (name == "walk-achieve-01-achievements.png") {
            // The list over mode select: the collected entries first, each entry drawn.
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const AchievementCenterController* center = engine::FindObjectOfType<AchievementCenterController>(true);
            ASSERT_NE(center, nullptr);
            EXPECT_TRUE(center->IsOpen());
            engine::GameObject* list = engine::GameObject::Find("AchievementList");
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->transform()->childCount(), 0);
            // Remembers that an uncollected entry was passed. The order collected, collected,
            // uncollected is accepted; collected, uncollected, collected fails at the third entry,
            // since nothing collected may follow.
            bool uncollectedSeen = false;
            for (int i = 0; i < list->transform()->childCount(); ++i) {
                const auto* item = list->transform()->GetChild(i)->gameObject()->GetComponent<AchievementItemController>();
                // Children that are not entries, or have no achievement set, are skipped; the
                // order of the others is still checked across them.
                if (!item || !item->achievement) continue;
                if (!item->achievement->Collected()) uncollectedSeen = true;
                else EXPECT_FALSE(uncollectedSeen) << "a collected entry below an uncollected one";
                // Light text, dimmed with the rest of an uncollected entry.
                auto text = [](engine::Color32 p) { return p.r > 140 && p.g > 140 && p.b > 140; };
                // The lower limit of 140 is what lets the dimmed titles of uncollected entries
                // count as drawn.
                EXPECT_GT(Count(picture, RectOf(item->txtTitle.get()), text), 30) << item->achievement->Id();
            }
            ExpectButtonShown(picture, center->transform()->Find("CloseButton")->gameObject(), "the list's back button");
        } else if (name == "walk-achieve-02-event.png") {
            EXPECT_EQ(scene, "event1");
            const EventController* event = engine::FindObjectOfType<EventController>();
            ASSERT_NE(event, nullptr);
            // The list must have a row before front() is used, which is undefined on an empty one.
            ASSERT_FALSE(event->Rows().empty());
            const WeekEventItem* week = event->Rows().front().get();
            EXPECT_EQ(week->txtName->text, "OPENING WEEK");
            ExpectLabelShown(picture, week->txtName->transform(), "the week's name");
            ExpectButtonShown(picture, event->btnNext->gameObject(), "next");
            ExpectButtonShown(picture, event->btnQuit->gameObject(), "quit");
        } else if (name == "walk-achieve-03-mode-select.png") {
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->currentSubScene, "");
            EXPECT_TRUE(level->eventId.empty()) << "quit left the event";
            ExpectButtonShown(picture, engine::GameObject::Find("AchievementsButton"), "achievements button");
            ExpectButtonShown(picture, engine::GameObject::Find("EventButton"), "event button");
        } else if (name == "walk-charsel-01-characters.png" || name == "walk-charsel-02-partner.png") {
            // The character lists over mode select: the open role's strip with the first cell in
            // use and its figure standing in the preview; the other roles' lists closed.
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            // One branch serves both roles. The flag picks the list that must be open and the
            // character expected in its first cell, so the two pictures are held to the same
            // rules.
            const bool partner = name == "walk-charsel-02-partner.png";
            const std::string open = partner ? "ListIconPartner" : "ListIconCharacter";
            CharacterResourceCollectionController* list = nullptr;
            int roles = 0;
            // Closed lists are included, because the loop also checks that the others are closed:
            // with the partner list open, the remaining two must say they are not. The count of
            // roles below makes sure that none was overlooked.
            for (auto* l : engine::FindObjectsOfType<CharacterResourceCollectionController>(true)) {
                ++roles;
                EXPECT_EQ(l->IsOpen(), l->name() == open) << l->name();
                if (l->name() == open) list = l;
            }
            EXPECT_EQ(roles, 3);
            ASSERT_NE(list, nullptr);
            const std::vector<CharacterSelectCell*> cells = list->Cells();
            ASSERT_EQ(cells.size(), 5u);
            EXPECT_EQ(cells[0]->characterModel, partner ? "default-partner" : "default-hero");
            EXPECT_TRUE(cells[0]->isInUse);
            ExpectButtonShown(picture, cells[0]->gInUse.get(), "the in-use mark");
            EXPECT_EQ(cells[3]->coin, 180) << "the fourth character's price";
            ASSERT_TRUE(list->tabCharacter);
            EXPECT_TRUE(list->tabCharacter->active);
            // Exactly one child is wanted: none would mean an empty preview, and two would mean
            // that an earlier figure was left standing beside the new one.
            ASSERT_EQ(list->tCharacterShow->childCount(), 1);
            const Character* figure = list->tCharacterShow->GetChild(0)->gameObject()->GetComponent<Character>();
            ASSERT_NE(figure, nullptr);
            const engine::Camera* camera = engine::Camera::main();
            ASSERT_NE(camera, nullptr);
            const engine::Vector3 at = camera->WorldToScreenPoint(figure->GetCenterPosition());
            const engine::Rect body{at.x - 15, at.y - 15, 30, 30};
            // The sample around the figure's centre has 30 by 30 pixels, so fewer than 225 of its
            // 900 may still show the background.
            EXPECT_LT(Count(picture, body, Rgb(camera->backgroundColor), 6), Area(body) / 4) << "the figure is drawn";
            ExpectButtonShown(picture, engine::GameObject::Find("BackButton"), "back");
        } else if (name == "walk-charsel-03-play-skills.png") {
            // The rival put in use plays on the player's side, its two skills in the skill bar.
            EXPECT_EQ(scene, SceneController::SCENE_GAME());
            GameController* game = GameController::THIS.get();
            ASSERT_NE(game, nullptr);
            EXPECT_TRUE(game->isPlaying());
            const MapData* map = game->mapData.get();
            ASSERT_TRUE(map && map->myPlayer);
            ASSERT_TRUE(map->myPlayer->characterResource);
            // The character is read from the player standing on the stage, not from the stored
            // choice, so this shows that the selection made in the menu reached the play.
            EXPECT_EQ(map->myPlayer->characterResource->resource->Id(), "hero-rival-blue");
            const SkillContainerController* bar = engine::FindObjectOfType<SkillContainerController>();
            ASSERT_NE(bar, nullptr);
            const std::vector<SkillItemController*> items = bar->Items();
            ASSERT_EQ(items.size(), 2u);
            for (const SkillItemController* item : items) {
                const engine::Rect r = RectOf(item->gameObject());
                const engine::Image* back = item->GetComponent<engine::Image>();
                ASSERT_NE(back, nullptr);
                // A quarter of the rectangle is enough: a button of 48 by 48 has 2304 pixels and
                // needs more than 576 in its back colour. The colour comes from the live image.
                EXPECT_GT(Count(picture, r, Rgb(back->color), 8), Area(r) / 4) << "a skill button";
            }
        } else if (name == "walk-charsel-04-mode-select.png") {
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->currentSubScene, "");
            // The choice has to outlast the play, so it is read from the stored preferences after
            // the return to the menu.
            EXPECT_EQ(engine::PlayerPrefs::GetString("InUseCharacter"), "hero-rival-blue");
            const engine::GameObject* panel = engine::GameObject::Find("CharacterSelection");
            // Either state is accepted: the panel no longer exists, or it exists and is hidden.
            EXPECT_TRUE(!panel || !panel->activeInHierarchy()) << "the character lists were closed";
            ExpectModeButtonShown(picture, engine::GameObject::Find("FreePlayButton"), "free play button");
        } else if (name == "walk-cosmetic-01-maps.png" || name == "walk-cosmetic-02-notes.png") {
            // A skin list over mode select, opened from a song cell: its first cell the default
            // item, in use and drawn with its mark; the free-play list hidden behind it.
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            // The map list and the note list share this branch. The flag chooses the list and its
            // default item; what differs between them is checked further down.
            const bool maps = name == "walk-cosmetic-01-maps.png";
            const SelectCharacterViewUI* view = BoostItemUI::FindView();
            ASSERT_NE(view, nullptr);
            CharacterSelect* list = maps ? view->listMaps.get() : view->listNotes.get();
            ASSERT_NE(list, nullptr);
            EXPECT_TRUE(list->IsOpen());
            const std::vector<CharacterSelectCell*> cells = list->Cells();
            // Two cells are the minimum, so the default item is not the whole list, and cells[0]
            // can be read.
            ASSERT_GE(cells.size(), 2u);
            EXPECT_EQ(cells[0]->characterModel, maps ? "default-map" : "default-note");
            EXPECT_TRUE(cells[0]->isInUse);
            ASSERT_TRUE(cells[0]->gInUse);
            const engine::Rect mark = RectOf(cells[0]->gInUse.get());
            // Measured in the rectangle of the mark itself, with its own image's colour: being
            // active in the scene is not enough, the mark has to cover more than half of its
            // place.
            EXPECT_GT(Count(picture, mark, Rgb(cells[0]->gInUse->GetComponent<engine::Image>()->color), 8), Area(mark) / 2)
                << "the in-use mark";
            if (maps) {
                // The cells are handed out as their base type. The cast checks that the map list
                // was built with map cells and gives access to the caption, which the base does
                // not offer here.
                const auto* first = dynamic_cast<const MapSelectCell*>(cells[0]);
                ASSERT_NE(first, nullptr);
                EXPECT_EQ(first->label->text, "Default Map\n-----------\n");
                ExpectLabelShown(picture, first->label->transform(), "the default stage's caption");
            } else {
                const auto* notes = dynamic_cast<const ListNoteSelect*>(list);
                ASSERT_NE(notes, nullptr);
                // The colour picker belongs to the note list alone, and it has to stay hidden
                // while the default theme is in use.
                EXPECT_FALSE(notes->colorPicker->gameObject()->activeInHierarchy()) << "no colour for the default theme";
            }
            EXPECT_FALSE(ModeSelectController::ins->freePlayController->activeInHierarchy());
        } else if (name == "walk-cosmetic-03-mode-select.png") {
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->currentSubScene, "");
            const SelectCharacterViewUI* view = BoostItemUI::FindView();
            ASSERT_NE(view, nullptr);
            for (const CharacterSelect* list : {view->listMaps.get(), view->listNotes.get()})
                EXPECT_TRUE(list && !list->gameObject()->activeSelf()) << "the skin lists were closed";
            ExpectModeButtonShown(picture, engine::GameObject::Find("FreePlayButton"), "free play button");
        } else if (name == "walk-shooting-01-song-list.png" || name == "walk-shooting-03-song-list-again.png") {
            // The shooting mode's song list: a row per song of the mode and the gun chooser's button.
            EXPECT_EQ(scene, SceneController::SCENE_LEVEL_SELECT_SHOTTING_GAME());
            EXPECT_EQ(level->gameMode, GameMode::FreePlayShottingGame);
            EXPECT_FALSE(level->listSong.empty());
            // Looks at six rows at most, and at fewer when the mode has fewer songs: with four
            // songs the names are Song0 to Song3. The row names follow the position in the list.
            for (std::size_t i = 0; i < std::min<std::size_t>(level->listSong.size(), 6); ++i)
                ExpectButtonShown(picture, engine::GameObject::Find("Song" + std::to_string(i)), "song row");
            ExpectButtonShown(picture, engine::GameObject::Find("GunsButton"), "guns button");
            ExpectButtonShown(picture, engine::GameObject::Find("BackButton"), "back button");
            const engine::GameObject* guns = engine::GameObject::Find("SelectGun");
            EXPECT_TRUE(!guns || !guns->activeInHierarchy()) << "the gun chooser stays closed";
        } else if (name == "walk-shooting-02-play.png") {
            // The second row's song in the shooting scene, with the gun's sight on the tap line.
            EXPECT_EQ(scene, SceneController::SCENE_GAME_SHOTTING_GAME());
            // THIS is held as the general controller. The cast succeeds only if the scene created
            // the controller of this mode, so it is a check as well as a way to reach the gun.
            auto* game = dynamic_cast<ShottingGameController*>(GameController::THIS.get());
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(game->gameState, GameState::PLAYING);
            EXPECT_EQ(level->gameMode, GameMode::FreePlayShottingGame);
            ASSERT_TRUE(game->gun);
            EXPECT_TRUE(game->gun->gameObject()->activeInHierarchy());
            EXPECT_EQ(game->gun->gunID, "gun-1");
            const engine::Transform* sight = game->gun->gunSightTrans.get();
            ASSERT_NE(sight, nullptr);
            // The sight is compared in world units with the line the controller uses for taps.
            // Moving one without the other would have the player aim beside the point where notes
            // are judged.
            EXPECT_NEAR(sight->position().y, game->tapAreaPositionY, 0.01f);
            const engine::Vector3 at = game->mainCamera->WorldToScreenPoint(sight->position());
            const engine::Rect around{at.x - 40, at.y - 40, 80, 80};
            // Looks in a square of 80 by 80 pixels around the sight's projected centre. A bare
            // count of red there shows that the sight is drawn where its transform says, and not
            // just that it exists.
            EXPECT_GT(Count(picture, around, [](engine::Color32 p) { return p.r > 200 && p.g < 130 && p.b < 120; }),
                      150)
                << "the red sight is drawn";
        } else if (name == "walk-shooting-04-mode-select.png") {
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->currentSubScene, "");
            ExpectModeButtonShown(picture, engine::GameObject::Find("ShottingButton"), "shooting button");
        } else if (name == "walk-hoprow-01-song-list.png" || name == "walk-hoprow-03-song-list-again.png") {
            // The ball-hopping song list scene: a row per song, the first one unlocked with its
            // play button, and the back button.
            EXPECT_EQ(scene, SceneController::SCENE_LEVEL_SELECT_TARNWICK());
            EXPECT_EQ(level->gameMode, GameMode::TarnwickFreePlay);
            // Asserted, not just expected, because front() is called on this list a few lines
            // below.
            ASSERT_FALSE(level->listSong.empty());
            const engine::GameObject* first = engine::GameObject::Find("Song0");
            ASSERT_NE(first, nullptr);
            const auto* row = first->GetComponent<Tarnwick::TarnwickSongUI>();
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->songID, level->listSong.front()->id);
            EXPECT_GT(Count(picture, RectOf(row->songNameTxt.get()), Light), 20) << "the first song's name";
            const engine::Transform* play = first->transform()->Find("UnlockGroup/PlayButton");
            // Find may return null, and calling gameObject() on that would end the whole test run.
            // Passing a null button on lets the helper report it and the walk continue.
            ExpectButtonShown(picture, play ? play->gameObject() : nullptr, "the first row's play button");
            ExpectButtonShown(picture, engine::GameObject::Find("BackButton"), "back button");
        } else if (name == "walk-hoprow-02-play.png") {
            // The first row's song in the ball-hopping play: its track laid, the plates drawn.
            EXPECT_EQ(scene, SceneController::SCENE_GAME_TARNWICK());
            EXPECT_EQ(level->gameMode, GameMode::TarnwickFreePlay);
            const Tarnwick::TarnwickGameManager* manager = Tarnwick::TarnwickGameManager::ins.get();
            ASSERT_NE(manager, nullptr);
            ASSERT_TRUE(manager->levelGenerator);
            // The number laid is compared with the generator's own setting, so a change of that
            // setting needs no change here. The cast avoids comparing a signed with an unsigned
            // number.
            EXPECT_EQ(manager->levelGenerator->placedPlatforms.size(),
                      static_cast<std::size_t>(manager->levelGenerator->platformsDrawn));
            // The track seen from behind the ball: the road in the theme's colour, plates on it.
            const engine::Rect field{0, 100, 540, 680};
            // Counts in a fixed area of 540 by 680 pixels below the top 100 rows. A small number
            // is enough for the plates, as they take up little of the view.
            EXPECT_GT(Count(picture, field, engine::Color32{90, 200, 230, 255}, 16), 30) << "platform plates";
            ASSERT_TRUE(manager->gameTheme);
            const engine::Color theme = manager->gameTheme->currentGameColor;
            // The bytes are cut off here and not rounded as in Rgb, so 0.5 gives 127 and not 128.
            // The tolerance of 16 in the count below makes that difference harmless.
            const engine::Color32 road{static_cast<std::uint8_t>(theme.r * 255), static_cast<std::uint8_t>(theme.g * 255),
                                       static_cast<std::uint8_t>(theme.b * 255), 255};
            // The area holds 367200 pixels, so the road has to fill a little over five percent of
            // it; a few stray pixels of the theme's colour do not pass.
            EXPECT_GT(Count(picture, field, road, 16), 20000) << "the road";
        } else if (name == "walk-hoprow-04-mode-select.png") {
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->currentSubScene, "");
            ExpectModeButtonShown(picture, engine::GameObject::Find("TarnwickButton"), "TarnwickButton");
        } else if (name == "walk-battle-01-sides.png") {
            // The two-player list's play opens the side chooser; Player 2 is chosen.
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const TwoBrakkanSongUIDetail* chooser = TwoBrakkanSongUIDetail::ins.get();
            ASSERT_NE(chooser, nullptr);
            ASSERT_TRUE(chooser->container);
            EXPECT_TRUE(chooser->container->activeInHierarchy());
            // The choice is checked in two places, the stored flag and the two marks in the panel,
            // so a mark that does not follow the flag is noticed.
            EXPECT_FALSE(level->isSelectPlayer1);
            EXPECT_TRUE(chooser->selectCharacter2->activeInHierarchy());
            EXPECT_FALSE(chooser->selectCharacter1->activeInHierarchy());
            engine::Transform* panel = chooser->container->transform();
            for (const char* button : {"Player1Button", "Player2Button", "RandomButton", "PlayButton"})
                ExpectButtonShown(picture, panel->Find(button) ? panel->Find(button)->gameObject() : nullptr, button);
        } else if (name == "walk-battle-02-play.png") {
            // The battle: tiles of both boards, each drawn in its own half (the mask hides the
            // rest), and the battle bar between the boards.
            EXPECT_EQ(scene, SceneController::SCENE_GAME_TWO_BRAKKAN());
            // The general controller has to be the battle's own kind here, since the second
            // container and the battle scores are read from it.
            auto* game = dynamic_cast<TwoBrakkanGameController*>(GameController::THIS.get());
            ASSERT_NE(game, nullptr);
            EXPECT_TRUE(game->isPlaying());
            ASSERT_TRUE(game->battleScores);
            EXPECT_EQ(level->gameMode, GameMode::TwoBrakkan);
            // Index 0 counts the bottom board and index 1 the top one. Just the tiles whose
            // drawing was checked are counted.
            int seen[2] = {0, 0};
            for (engine::GameObject* container : {game->boxsContainer.get(), game->boxsContainer2.get()}) {
                ASSERT_NE(container, nullptr);
                for (BoxBase* box : container->GetComponentsInChildren<BoxBase>(false)) {
                    const float y = box->transform()->position().y;
                    const bool top = box->isNoteDownToUp;
                    // Checked for every active tile, before the position filter, because the
                    // turning of a tile does not depend on where it is.
                    EXPECT_EQ(box->icon->flipY, top) << "a top-board tile is turned, a bottom-board one not";
                    // Away from the middle and from the tap lines, where bars and texts stand.
                    if (top ? (y < 1.0f || y > 3.2f) : (y > -1.0f || y < -3.2f)) continue;
                    // Tiles that get this far lie between 1.0 and 3.2 on the top board, or between
                    // -3.2 and -1.0 on the bottom one. A top tile at 0.5 or at -2 was skipped, so
                    // hidden tiles in the other half are not expected in the picture.
                    const engine::Vector3 at = game->mainCamera->WorldToScreenPoint(box->transform()->position());
                    const engine::Rect around{at.x - 6, at.y - 6, 12, 12};
                    EXPECT_LT(Count(picture, around, Rgb(game->mainCamera->backgroundColor), 3), Area(around) / 2)
                        << "a tile at " << at.x << "," << at.y;
                    ++seen[top ? 1 : 0];
                }
            }
            // One board with tiles is enough, as the song may give a side nothing to play at the
            // moment of the picture.
            EXPECT_GT(seen[0] + seen[1], 0);
            HealthBar* bar = game->healthBar.get();
            // The cast makes sure that the battle scene brought its own kind of bar and not the
            // ordinary one from the top of the screen.
            ASSERT_NE(dynamic_cast<TwoBrakkanHealthBar*>(bar), nullptr);
            const engine::Rect barRect = RectOf(bar->gameObject());
            // Measures from the bar's centre to the middle of the picture: at a height of 960, the
            // centre has to lie between 440 and 520.
            EXPECT_LT(std::abs(barRect.y + barRect.height / 2 - picture.height() / 2.0f), 40.0f) << "between the boards";
            EXPECT_GT(Count(picture, barRect, Rgb(bar->fillImage->color), 8), 100);
        } else if (name == "walk-battle-03-song-list.png") {
            // HOME on the battle's pause panel: back to the battle song list.
            EXPECT_EQ(scene, SceneController::SCENE_LEVEL_SELECT_TWO_BRAKKAN());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->currentSubScene, ModeSelectController::SUBSCENE_TWO_BRAKKAN);
        } else if (name == "walk-battle-04-mode-select.png") {
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->currentSubScene, "");
            ExpectModeButtonShown(picture, engine::GameObject::Find("TwoBrakkanButton"), "TwoBrakkanButton");
        } else if (name == "walk-food-01-table.png" || name == "walk-food-02-plate.png") {
            // The food table: six plates, covered but for the one whose song plays.
            EXPECT_EQ(scene, "GameFood");
            auto* game = dynamic_cast<FoodGameController*>(GameController::THIS.get());
            ASSERT_NE(game, nullptr);
            // The number is asserted before index 0 is used by the checks of the playing table.
            ASSERT_EQ(game->disks.size(), 6u);
            const bool playing = name == "walk-food-02-plate.png";
            for (std::size_t i = 0; i < game->disks.size(); ++i) {
                Disk* disk = game->disks[i].get();
                ASSERT_NE(disk, nullptr);
                SCOPED_TRACE(disk->gameObject()->name());
                // The first plate is open in the second picture and no plate is open in the first
                // one, so both pictures can share this loop.
                const bool open = playing && i == 0;
                EXPECT_EQ(disk->isOpen(), open);
                const engine::Vector3 at = game->mainCamera->WorldToScreenPoint(disk->transform()->position());
                // The sample has 1600 pixels. A closed plate must show the cover's colour in more
                // than half of them, an open one in fewer than 200; a result in between fails for
                // either state, so a half-lifted cover is not accepted.
                const int cover = Count(picture, {at.x - 20, at.y - 20, 40, 40}, engine::Color32{196, 202, 212, 255}, 14);
                if (open) EXPECT_LT(cover, 200) << "the lifted cover";
                else EXPECT_GT(cover, 800) << "the cover";
            }
            if (playing) {
                EXPECT_EQ(game->currentDisk.get(), game->disks[0].get());
                EXPECT_TRUE(game->isPlaying());
                ASSERT_TRUE(game->currentDisk->song);
                ASSERT_TRUE(game->gameUI && game->gameUI->textInfo);
                // The line must start with the name of the song on the current plate, which ties
                // the text to that plate; the speed and whatever follows are left open.
                EXPECT_EQ(game->gameUI->textInfo->text.rfind(game->currentDisk->song->songName + " | Speed:x", 0), 0u)
                    << game->gameUI->textInfo->text;
                ExpectLabelShown(picture, game->gameUI->textInfo->transform(), "the score line");
            } else {
                EXPECT_TRUE(game->isAnimationDone) << "the plates are unlocked";
                // No plate may be chosen before the player picks one. The animation flag above
                // says that the plates can already be picked.
                EXPECT_EQ(game->currentDisk.get(), nullptr);
            }
        } else if (name == "walk-food-03-mode-select.png") {
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(screen->currentSubScene.empty()) << screen->currentSubScene;
            ExpectButtonShown(picture, engine::GameObject::Find("FoodButton"), "food button");
        } else if (name == "walk-charlist-01-character-grid.png") {
            // The character test grid: every character of the configuration, the songs
            // button (green) on the open ones, the ad button (orange) on the locked one.
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->currentSubScene, ModeSelectController::SUBSCENE_CHARACTER_TEST);
            EXPECT_EQ(level->gameMode, GameMode::CharacterTest);
            ListCharacterController* list = screen->listCharacterController.get();
            ASSERT_TRUE(list && list->characterConfig && list->container);
            const auto entries = list->container->GetComponentsInChildren<CharacterItemUI>(false);
            // The number of entries is compared with the configuration, so a character added there
            // is covered without touching this test.
            EXPECT_EQ(entries.size(), list->characterConfig->characterData.size());
            int locked = 0;
            for (CharacterItemUI* entry : entries) {
                SCOPED_TRACE(entry->data.characterID);
                // The lock state comes from the progress store and not from the entry, so an entry
                // that shows the wrong button for its character is caught.
                const bool open = PlayerProgressStore::IsCharacterUnlocked(entry->data.characterID);
                locked += open ? 0 : 1;
                // An open character offers its detail button, a locked one the button inside its
                // lock icon. Whichever should be there must be drawn; ExpectButtonShown also fails
                // when it is inactive.
                engine::GameObject* button =
                    open ? entry->btnDetail.get() : entry->iconLock->transform()->Find("UnlockButton")->gameObject();
                ExpectButtonShown(picture, button, open ? "songs button" : "ad button");
            }
            // The loop accepts any mix of open and locked entries, so the number of locked ones is
            // fixed separately.
            EXPECT_EQ(locked, 1) << "the rival waits for its ad";
        } else if (name == "walk-charlist-02-mode-select.png" || name == "walk-charlist-04-mode-select.png") {
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->currentSubScene, "");
            for (const char* mode : {"CharacterTestButton", "FreePlayButton"})
                ExpectModeButtonShown(picture, engine::GameObject::Find(mode), mode);
        } else if (name == "walk-charlist-03-word-game.png") {
            // Pulse plays with the word game open over it: a slot per letter of the word, the
            // letters on their buttons and the timer running.
            EXPECT_EQ(scene, SceneController::SCENE_GAME());
            GameController* game = GameController::THIS.get();
            ASSERT_NE(game, nullptr);
            EXPECT_TRUE(game->isPlaying());
            ASSERT_TRUE(level->GetCurrentSong());
            EXPECT_EQ(level->GetCurrentSong()->id, "pulse");
            TextGameController* words = TextGameController::ins.get();
            ASSERT_NE(words, nullptr);
            EXPECT_TRUE(words->isOpen());
            ASSERT_GE(words->word.size(), 2u);
            int letters = 0;
            for (const auto& ref : words->textList) {
                engine::Text* letter = ref.get();
                // Buttons without a letter are inactive and are left out, so the count below has
                // to equal the length of the word: a word of five letters needs exactly five
                // active texts, however many the list holds.
                if (!letter || !letter->gameObject()->activeInHierarchy()) continue;
                ++letters;
                EXPECT_GT(Count(picture, RectOf(letter), engine::Color32{255, 217, 77, 255}, 20), 30)
                    << "the letter " << letter->text;
            }
            EXPECT_EQ(letters, static_cast<int>(words->word.size()));
            int slots = 0;
            for (const auto& ref : words->missingTextList)
                if (ref && ref->gameObject()->activeInHierarchy()) ++slots;
            // The slots are counted on their own, as they and the letter buttons are two separate
            // lists that could disagree with the word independently.
            EXPECT_EQ(slots, static_cast<int>(words->word.size()));
            ASSERT_TRUE(words->timeCountDown);
            ExpectLabelShown(picture, words->timeCountDown->transform(), "the timer");
        } else if (name == "walk-challenge-01-road-map.png" || name == "walk-challenge-02-detail.png") {
            // The road map inside mode select: the open root, the locked nodes shaded over; then the
            // root's first achievement in the detail panel with its play button.
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->currentSubScene, "Challenge");
            const ChallengeController* map = engine::FindObjectOfType<ChallengeController>();
            ASSERT_NE(map, nullptr);
            const auto items = map->Items();
            // The fixed size keeps items[0] valid, and with it the loop below is known to look at
            // four locked nodes.
            ASSERT_EQ(items.size(), 5u);
            EXPECT_FALSE(items[0]->lockObject->activeSelf());
            const ChallengeAchievementDetail* detail = map->challengeAchievementDetail.get();
            ASSERT_NE(detail, nullptr);
            const bool detailShown = name == "walk-challenge-02-detail.png";
            // The panel must be open in the second picture and closed in the first, so both
            // directions are covered by one comparison.
            EXPECT_EQ(detail->gameObject()->activeSelf(), detailShown);
            if (!detailShown) {
                // Judges blue by its distance from red and not by a fixed colour: 60, 100, 180
                // passes, while 90, 90, 110 fails because blue is just 20 above red.
                auto nodeBlue = [](engine::Color32 p) { return p.b > p.r + 30 && p.b > 100; };
                // The root's lock object is inactive, but its rectangle still says where the node
                // lies, so open and locked nodes are measured over the same kind of area.
                const engine::Rect root = RectOf(items[0]->lockObject.get());
                EXPECT_GT(Count(picture, root, nodeBlue), Area(root) / 5) << "the open root";
                for (std::size_t i = 1; i < items.size(); ++i) {
                    EXPECT_TRUE(items[i]->lockObject->activeSelf()) << items[i]->Challenge()->id;
                    const engine::Rect locked = RectOf(items[i]->lockObject.get());
                    // The shade over a locked node has to leave less than a twentieth of the area
                    // blue, against more than a fifth on the open root. The gap between the limits
                    // keeps the two states clearly apart.
                    EXPECT_LT(Count(picture, locked, nodeBlue), Area(locked) / 20) << items[i]->Challenge()->id;
                }
            } else {
                // Both must be set before their ids are read. The ids prove that the panel was
                // filled from the root and its first achievement, not merely opened.
                ASSERT_TRUE(detail->Challenge() && detail->Achievement());
                EXPECT_EQ(detail->Challenge()->id, "root");
                EXPECT_EQ(detail->Achievement()->Id(), "acc");
                ExpectLabelShown(picture, detail->txtTitle->transform(), "the achievement's title");
                ExpectLabelShown(picture, detail->txtDescription->transform(), "its conditions");
                ExpectButtonShown(picture, engine::GameObject::Find("PlayChallengeButton"), "play");
            }
        } else if (name == "walk-challenge-03-mode-select.png") {
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->currentSubScene, "");
            ExpectModeButtonShown(picture, engine::GameObject::Find("ChallengeButton"), "challenge button");
        } else if (name == "walk-chalplay-01-play.png") {
            // The challenge play of the root's accuracy achievement, with its live condition line.
            EXPECT_EQ(scene, SceneController::SCENE_GAME_CHALLENGE());
            EXPECT_EQ(level->gameMode, GameMode::Challenge);
            // Two modes are held at once: the outer one says that a challenge is played, and this
            // one says by which rules the song runs.
            EXPECT_EQ(level->gameModeChallenge, GameMode::FreePlay);
            auto* game = dynamic_cast<ChallengeGameController*>(GameController::THIS.get());
            ASSERT_NE(game, nullptr);
            EXPECT_TRUE(game->isPlaying());
            // A running game alone does not show that the challenge is being followed; at least
            // one progress report must have been made by now.
            EXPECT_GT(game->progressReports, 0);
            // The challenge and the achievement being played are held statically, outside the
            // scene, and so can be compared here with what was chosen on the road map.
            ASSERT_TRUE(BaseChallenge::PlayingChallenge && BaseChallenge::PlayingChallengeAchievement);
            EXPECT_EQ(BaseChallenge::PlayingChallenge->id, "root");
            EXPECT_EQ(BaseChallenge::PlayingChallengeAchievement->Id(), "acc");
            const auto* live = engine::FindObjectOfType<ChallengeGameLiveUpdate>();
            ASSERT_NE(live, nullptr);
            ASSERT_TRUE(live->txtChallengeGameInformation);
            EXPECT_NE(live->txtChallengeGameInformation->text.find("Accuracy"), std::string::npos);
            // The met condition in green.
            EXPECT_GT(Count(picture, RectOf(live->gameObject()), engine::Color32{0, 255, 0, 255}, 16), 30);
        } else if (name == "walk-chalplay-02-road-map.png") {
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            // Leaving the challenge play has to lead back to the road map and not to the plain
            // mode buttons, so the sub-scene is checked besides the scene.
            EXPECT_EQ(screen->currentSubScene, ModeSelectController::SUBSCENE_CHALLENGE);
            const auto* map = engine::FindObjectOfType<ChallengeController>();
            ASSERT_NE(map, nullptr);
            EXPECT_FALSE(map->Items().empty());
        } else if (name == "walk-chalplay-03-mode-select.png") {
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(screen->currentSubScene.empty()) << screen->currentSubScene;
            ExpectModeButtonShown(picture, engine::GameObject::Find("ChallengeButton"), "challenge button");
        } else if (name == "walk-chart45-01-song-list.png") {
            // The second test character's songs over the grid: its id, a row per song with
            // the row's play button, and the back button where the grid's is.
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_EQ(screen->currentSubScene, ModeSelectController::SUBSCENE_CHARACTER_TEST);
            CharacterDetailUI* view = CharacterDetailUI::ins.get();
            ASSERT_TRUE(view && view->IsShown());
            const ListCharacterController* list = screen->listCharacterController.get();
            ASSERT_TRUE(list && list->characterConfig);
            // The index counts from zero, so 1 is the second character. It matches
            // currentCharacterIndex below.
            const CharacterData* second = list->characterConfig->At(1);
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(view->data.characterID, second->characterID);
            EXPECT_EQ(level->currentCharacterIndex, 1);
            EXPECT_EQ(view->nameText->text, second->characterID);
            ExpectLabelShown(picture, view->nameText->transform(), "the character's id");
            const auto rows = view->listSongContainer->gameObject()->GetComponentsInChildren<SongUI>(false);
            // There must be one row for each song id of the character; together with the check for
            // an empty list this makes rows[0] and songIds[0] valid to compare.
            ASSERT_EQ(rows.size(), second->songIds.size());
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(rows[0]->songID, second->songIds[0]);
            // The row's play button is looked up inside the row, so a button of the same name
            // elsewhere in the scene cannot stand in for it.
            ExpectButtonShown(picture, rows[0]->transform()->Find("UnlockGroup/PlayButton")->gameObject(),
                              "the row's play button");
            ExpectButtonShown(picture, view->container->transform()->Find("DetailBackButton")->gameObject(),
                              "the back button");
        } else if (name == "walk-chart45-02-play.png") {
            // The test play of the second character: its id, the test's score line.
            EXPECT_EQ(scene, SceneController::SCENE_GAME_CHARACTER_TEST());
            auto* game = dynamic_cast<CharacterTestSimulatorGameController*>(GameController::THIS.get());
            ASSERT_NE(game, nullptr);
            // The picture may catch the play running or frozen by the tutorial, and both are
            // accepted; the state is printed if it is neither.
            EXPECT_TRUE(game->isPlaying() || game->gameState == GameState::PAUSE_TUTORIAL) << ToString(game->gameState);
            EXPECT_EQ(level->currentCharacterIndex, 1);
            ASSERT_TRUE(game->hasCurrentCharacter);
            const std::shared_ptr<CharacterConfig> config = CharacterConfig::Load();
            ASSERT_TRUE(config && config->At(1));
            // The configuration is loaded anew and compared with the character the game took over,
            // so the index and the character's data must belong together.
            EXPECT_EQ(game->currentCharacter.characterID, config->At(1)->characterID);
            ASSERT_TRUE(game->gameUI && game->gameUI->textInfo);
            EXPECT_EQ(game->gameUI->textInfo->text.rfind("Character Test | Speed:x", 0), 0u) << game->gameUI->textInfo->text;
            ExpectLabelShown(picture, game->gameUI->textInfo->transform(), "the score line");
        } else if (name == "walk-chart45-03-mode-select.png") {
            EXPECT_EQ(scene, SceneController::SCENE_MODE_SELECT());
            const ModeSelectController* screen = ModeSelectController::ins.get();
            ASSERT_NE(screen, nullptr);
            EXPECT_TRUE(screen->currentSubScene.empty()) << screen->currentSubScene;
            const CharacterDetailUI* view = CharacterDetailUI::ins.get();
            EXPECT_TRUE(!view || !view->IsShown());
            // The index is static and outlasts the scene. A value other than -1 would mean that
            // the list is still marked as open after the player has closed it.
            EXPECT_EQ(CharacterDetailUI::openCharacterIndex, -1) << "the song list is closed, not left for a play";
            ExpectModeButtonShown(picture, engine::GameObject::Find("CharacterTestButton"), "character test button");
        } else {
            // A shot added to the script without a branch here fails the test, so no picture can
            // join the walk unchecked.
            ADD_FAILURE() << "a step of the walk this test does not check: " << name;
        }
        // Reached when no assertion has left the function early. The order of the entries matters,
        // since the whole list is compared with the script's.
        checked_.push_back(name);
    }

    std::vector<std::string> checked_;
    // -1 until the pause step stores the song; the replay step reads it.
    int playedSong_ = -1;
};

// The random seed of every run of the walk.
constexpr std::uint32_t kWalkSeed = 7;

// Runs the walk three times. The first run is in this process, where each picture is checked
// against the live scene. The program then repeats it headless and in a window, writing files of
// the same names, and the three sets are compared at the end. All runs share the script, the seed,
// the bot and the settings file.
TEST_F(WalkTest, EveryStepShowsItsScreenHeadlessAndTheProgramAndTheWindowDrawTheSame) {
    const std::string inProcess = dataDir() + "/in-process";
    fs::create_directories(inProcess);
    // Second launch: one launch counted; the support screen on.
    PlayerProgressStore::SetGamePlayCount(1);
    std::ofstream(dataDir() + "/remote_config.json") << R"({"ISCLLAPI": "1", "TBMUW": "-1", "TWMUW": "-1", "SGMUW": "-1", "CHMUW": "-1", "SKILLENABLE": "1"})";

    // The rewritten text makes the pictures land in this run's folder. The path is passed along as
    // the name of the script.
    app::InputScript script = app::InputScript::Parse(WalkInto(inProcess), kWalk);
    ASSERT_TRUE(script.ok()) << script.error();
    app::InputScriptPlayer player(script);
    // The scenes bring their own cameras.
    engine::Object::Destroy(camera->gameObject());
    app::RegisterAll();
    // --seed: the food table deals its plates alike in every run.
    engine::Random::InitState(kWalkSeed);
    SharedRandom::SetSeed(kWalkSeed);
    engine::SceneManager::LoadScene(app::StartSceneName());
    // --bot: the song plays itself.
    const int bot = engine::World::Get().AddHook(engine::FramePhase::Update, [] {
        if (LevelController* level = LevelController::ins) level->isBotPlay = true;
    });
    // 60 frames a second at 540 by 960. The size is asserted for each picture below, and the rate
    // is used again for the frame limit.
    app::HeadlessFrontEnd frontEnd(60, 540, 960);
    // Installed before the first frame, so that the script's clock and the frames start together.
    player.Install();
    // Frames for the script's clock and ten seconds more.
    double lastStep = 0;
    for (const app::InputEvent& e : script.events()) lastStep = std::max(lastStep, e.time);
    // Keeps a walk that never quits from running forever: with the last event at 100 seconds the
    // limit is 6600 frames.
    const int frameLimit = static_cast<int>(60 * (lastStep + 10));
    while (!player.quitRequested() && frontEnd.frames() < frameLimit) {
        frontEnd.Frame();
        // The shots are fetched right after the frame that asked for them, then saved and checked
        // before the next one. Another frame in between would move the scene on, and the positions
        // read from it would no longer fit the picture.
        for (const std::string& shot : player.TakeShots()) {
            std::string error;
            ASSERT_TRUE(frontEnd.SavePicture(shot, error)) << shot << ": " << error;
            engine::Texture2D picture(1, 1);
            // The picture is read back from the saved file and not taken from memory, so the file
            // used for the later comparison is the one that was checked.
            ASSERT_TRUE(Load(shot, picture)) << shot;
            // The landscape play turns the screen on its side.
            const bool wide = fs::path(shot).filename() == "walk-rising-02-landscape-play.png";
            // Width and height change places in that one step: 960 by 540 instead of 540 by 960.
            ASSERT_EQ(picture.width(), wide ? 960 : 540);
            ASSERT_EQ(picture.height(), wide ? 540 : 960);
            CheckStep(fs::path(shot).filename(), picture);
        }
    }
    // The hook and the player are taken out before the later runs, so that neither stays attached
    // to the shared world after the walk.
    engine::World::Get().RemoveHook(bot);
    player.Uninstall();
    const std::vector<std::string> shots = WalkShots();
    // Compares names and order in one go. A shot that was not taken, was taken twice or stopped at
    // a failed assertion makes the lists differ.
    EXPECT_EQ(checked_, shots);
    // Tells whether the loop ended by the script's quit or by the frame limit; in the second case
    // the message says what the player had left.
    ASSERT_TRUE(player.quitRequested()) << player.UndeliveredWarning(0);

    // Steps differ from each other: mode select, settings and home are three pictures.
    {
        engine::Texture2D home(1, 1), mode(1, 1), settings(1, 1);
        ASSERT_TRUE(Load(inProcess + "/walk-01-home.png", home));
        ASSERT_TRUE(Load(inProcess + "/walk-02-mode-select.png", mode));
        ASSERT_TRUE(Load(inProcess + "/walk-04-settings.png", settings));
        // More than a twentieth of the pixels, 25920 of 518400, must differ by over 8 in a
        // channel. Without this, runs that draw the same wrong picture at each step could agree
        // with each other perfectly.
        EXPECT_GT(Differing(home, mode, 8), 0.05);
        EXPECT_GT(Differing(mode, settings, 8), 0.05);
        EXPECT_GT(Differing(home, settings, 8), 0.05);
    }

    // The program itself, headless and in the window, in data folders of a second launch.
    const std::string program = Quoted(FOURLANE_BINARY);
    // Prepares a data folder, runs the program on the walk and returns the folder with its
    // pictures. The result is returned even after a failed run; the missing files are then
    // reported when they are loaded.
    auto run = [&](const std::string& name, const std::string& env, const std::string& frontEndArgs) {
        const std::string folder = dataDir() + "/" + name;
        SecondLaunch(folder + "-data");
        // The script is passed unchanged, so its picture names are relative, and the change into
        // the picture folder decides where they are written. The data folder is kept apart from
        // it. The part after env holds the variables for this one run; for the headless run it is
        // empty and env simply starts the program.
        const std::string command = "cd " + Quoted(folder + "-data") + " && mkdir -p " + Quoted(folder) + " && cd " +
                                    Quoted(folder) + " && env " + env + " " + program + " " + frontEndArgs +
                                    " --bot --seed " + std::to_string(kWalkSeed) + " --input " + Quoted(kWalk) +
                                    " --data-dir " + Quoted(folder + "-data") +
                                    " >" + Quoted(folder + ".out") + " 2>&1";
        // Both output streams went into this file, so a failed run shows what the program said.
        EXPECT_EQ(Shell(command), 0) << testsupport::ReadFile(folder + ".out");
        return folder;
    };
    const std::string headless = run("headless", "", "--headless");
    std::string window;
    {
        // The display has to live as long as the window does. The run waits for the program to
        // end, so the block can close the display straight afterwards.
        testsupport::VirtualDisplay display;
        ASSERT_TRUE(display.ok()) << "Xvfb did not start (scripts/install-deps installs it)";
        // The software renderer and the dummy audio driver make the run independent of the
        // machine's graphics and sound devices.
        window = run("window", "DISPLAY=" + display.display() + " SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy", "");
    }
    // The exit code would also be 0 if the program had run without a window. Its own message
    // proves that a window was opened, as otherwise two headless runs would be compared.
    EXPECT_NE(testsupport::ReadFile(window + ".out").find("in a window"), std::string::npos)
        << testsupport::ReadFile(window + ".out");
    for (const std::string& name : shots) {
        SCOPED_TRACE(name);
        // Inside this loop `program` is the picture of the headless run and hides the command
        // string of the same name outside.
        engine::Texture2D ours(1, 1), program(1, 1), windowed(1, 1);
        ASSERT_TRUE(Load(inProcess + "/" + name, ours));
        ASSERT_TRUE(Load(headless + "/" + name, program));
        ASSERT_TRUE(Load(window + "/" + name, windowed));
        // No tolerance at all: both runs are headless, with the same seed and frame rate, so even
        // the moving plays have to match. This stands before the list of skipped names, so it
        // covers them too.
        EXPECT_EQ(Differing(ours, program, 0), 0.0);
        // The play's tiles move with real time in the window (and stand where the pause caught
        // them under the pause panel): only the still steps compare.
        if (name == "walk-11-play.png" || name == "walk-12-pause.png" || name == "walk-14-replay.png" ||
            name == "walk-rising-02-landscape-play.png" || name == "walk-battle-02-play.png" ||
            name == "walk-hoprow-02-play.png" ||
            name == "walk-shooting-02-play.png" || name == "walk-food-02-plate.png" ||
            name == "walk-charlist-03-word-game.png" ||
            name == "walk-charsel-03-play-skills.png" ||
            name == "walk-chalplay-01-play.png" || name == "walk-chart45-02-play.png")
            continue;
        // The headless program's picture stands for the in-process one as well, since the check
        // above wants the two identical. At 540 by 960, up to 5184 pixels may differ by more than
        // 24 in a channel.
        EXPECT_LE(Differing(program, windowed, kChannelTolerance), kWindowTolerance);
    }
}

}  // namespace
