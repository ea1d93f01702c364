// A headless bot play with the packaged custom skins chosen: the game scene plays with the chosen
// note theme's tiles and tap area, the chosen health bar in the HUD, the chosen touch effect on
// the tiles, the chosen combo text as the stage's judgement text and the chosen count-down as the
// stage's intro asset; the picture of the scene shows the theme's and the bar's colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "app/HeadlessPlay.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Texture.h"
#include "frame/core/GameSettings.h"
#include "frame/stores/ProfileStore.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "frame/ui/TextScoreBonusEffect.h"
#include "songs/LevelController.h"
#include "support/EngineFixture.h"

namespace {

// Runs one bot song with skins stored in PlayerPrefs and, in a separate test, with none stored,
// then looks at what the game holds when the song ends. Play gives the run a callback that fills a
// Seen with object names, saves a picture of the scene and counts its pixels by colour. The names
// tell which prefabs and objects the game was wired with, the counts whether they reached the
// screen. A name stays empty where its object is missing, and the counts stay 0 when no picture
// could be made.
struct Seen {
    std::string healthBar, shortNote, longNote, tileTouchEffect, stageTouchEffect, comboText, countDown, tapArea;
    int sunsetPixels = 0, defaultBarPixels = 0, neonPixels = 0;
};

// Allows a difference of 3 in each of red, green and blue and ignores alpha: {247, 160, 41}
// matches {250, 158, 41}, but a red of 246 is 4 away and fails.
bool Near(engine::Color32 a, engine::Color32 b) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= 3 && d(a.g, b.g) <= 3 && d(a.b, b.b) <= 3;
}

class ChosenSkinsPlayTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Mixer::Get().Reset();
        GameSettings::ResetToDefaults();
        // The pointer is static, so it is cleared on both sides of a test to keep one play's
        // controller out of the next.
        LevelController::ins = nullptr;
    }
    void TearDown() override {
        EngineTest::TearDown();
        LevelController::ins = nullptr;
    }

    app::HeadlessPlaySummary Play(Seen& seen) {
        app::HeadlessPlayOptions options;
        options.songId = "sunrise";
        options.bot = true;
        const std::string picture = dataDir() + "/skins.png";
        // The callback writes through a reference to the caller's Seen, which must therefore live
        // until the run returns; the path is copied in.
        options.onSongEnded = [&seen, picture](GameController& game) {
            // Turns a null object into an empty string, so a missing skin shows up as a failed
            // name comparison instead of a crash.
            auto name = [](const engine::GameObject* o) { return o ? o->name() : std::string(); };
            seen.healthBar = game.healthBar ? name(game.healthBar->gameObject()) : "";
            seen.shortNote = name(game.boxSquarePrefab.get());
            seen.longNote = name(game.boxSquareLongPrefab.get());
            if (game.boxSquarePrefab)
                if (const auto* box = game.boxSquarePrefab->GetComponent<BoxBase>()) seen.tileTouchEffect = name(box->touchEffPrefab.get());
            seen.tapArea = game.tTapArea ? name(game.tTapArea->gameObject()) : "";
            if (const MapData* map = game.mapData.get()) {
                seen.stageTouchEffect = name(map->tapEffect.get());
                seen.comboText = map->textScoreBonusEffect ? name(map->textScoreBonusEffect->gameObject()) : "";
                seen.countDown = name(map->introAsset.get());
            }
            engine::OffscreenRenderer pictures;
            // Leaving early keeps the counts at 0, which both tests notice, since each expects
            // more than 1000 pixels of one of the two bars.
            if (!pictures.Draw() || !pictures.SavePng(picture)) return;
            engine::Texture2D shot(1, 1);
            if (!shot.LoadImage(testsupport::ReadFile(picture))) return;
            // The bar's colours (orange against purple; the default's green against red) and the
            // theme's yellow.
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    // For the yellow test below, (180, 170, 60) counts: 180 is above 120, red and
                    // green differ by 10, and twice the blue, 120, is less than 180.
                    const engine::Color32 c = shot.GetPixel(x, y);
                    // The two colours are joined by "or", so a pixel adds at most one to the
                    // count.
                    seen.sunsetPixels += Near(c, {250, 158, 41, 255}) || Near(c, {115, 64, 191, 255});
                    seen.defaultBarPixels += Near(c, {77, 199, 92, 255}) || Near(c, {219, 61, 61, 255});
                    // The theme's yellow, drawn see-through over the dark stage.
                    seen.neonPixels += c.r > 120 && std::abs(c.r - c.g) <= 12 && c.b * 2 < c.r;
                }
        };
        return app::RunHeadlessPlay(options);
    }
};

TEST_F(ChosenSkinsPlayTest, TheChosenCustomSkinsAreWhatTheGameSceneUsesAndDraws) {
    // The choices must be stored before Play, because the options it builds carry only the song
    // and the bot flag.
    engine::PlayerPrefs::SetString(ProfileStore::NOTE_KEY, "note-neon");
    engine::PlayerPrefs::SetString(ProfileStore::HEALTH_BAR_KEY, "health-bar-sunset");
    engine::PlayerPrefs::SetString(ProfileStore::TOUCH_EFFECT_KEY, "touch-effect-star");
    engine::PlayerPrefs::SetString(ProfileStore::COMBO_TEXT_KEY, "combo-text-gold");
    engine::PlayerPrefs::SetString(ProfileStore::COUNT_DOWN_KEY, "count-down-gold");
    Seen seen;
    const app::HeadlessPlaySummary summary = Play(seen);
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    const nlohmann::json j = summary.ToJson();
    EXPECT_EQ(j.at("notesInChart").get<int>(), 47);
    EXPECT_EQ(j.at("outcome"), "WIN");

    // The two note names are read from the prefabs themselves and must match exactly; the names
    // below need only begin with the expected text, so a suffix does no harm.
    EXPECT_EQ(seen.shortNote, "NeonShort");
    EXPECT_EQ(seen.longNote, "NeonLong");
    EXPECT_EQ(seen.tapArea.rfind("NeonTapArea", 0), 0u) << seen.tapArea;
    EXPECT_EQ(seen.healthBar.rfind("HealthBarSunset", 0), 0u) << seen.healthBar;
    EXPECT_EQ(seen.tileTouchEffect.rfind("TouchEffectStar", 0), 0u) << seen.tileTouchEffect;
    // The stage and the tile prefab each hold their own reference to a touch effect, and the
    // choice has to reach both.
    EXPECT_EQ(seen.stageTouchEffect, seen.tileTouchEffect);
    EXPECT_EQ(seen.comboText.rfind("JudgementTextGold", 0), 0u) << seen.comboText;
    EXPECT_EQ(seen.countDown.rfind("CountDownGold", 0), 0u) << seen.countDown;

    EXPECT_GT(seen.sunsetPixels, 1000) << "the chosen bar is drawn";
    EXPECT_EQ(seen.defaultBarPixels, 0) << "the scene's own bar is gone";
    EXPECT_GT(seen.neonPixels, 100) << "the theme's tap area is drawn";
}

// The counterpart that gives the pixel counts meaning: with nothing stored, the same colour tests
// must find the default bar and none of the chosen colours.
TEST_F(ChosenSkinsPlayTest, WithoutAChoiceTheSceneKeepsItsOwnSkins) {
    Seen seen;
    const app::HeadlessPlaySummary summary = Play(seen);
    ASSERT_EQ(summary.exitCode, 0) << summary.error;
    EXPECT_NE(seen.shortNote, "NeonShort");
    EXPECT_EQ(seen.healthBar.find("Sunset"), std::string::npos) << seen.healthBar;
    EXPECT_EQ(seen.countDown, "");
    EXPECT_EQ(seen.sunsetPixels, 0);
    EXPECT_GT(seen.defaultBarPixels, 1000);
    EXPECT_EQ(seen.neonPixels, 0);
}

}  // namespace
