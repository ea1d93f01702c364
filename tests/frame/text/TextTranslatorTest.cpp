/*
 * Checks TextTranslator and the two label components built on it. A JSON table maps a key, either
 * an English text or an id, to texts by language code. Lookups by content use the language held by
 * SettingController, while GetText is given a code. Labels pass their source text and font to
 * these lookups when they are told to update, and TextTranslatorUI also does so when it starts.
 * Translator, language and settings are shared, so SetUp restores the default settings and loads a
 * small table for each test.
 */
#include "frame/text/TextTranslator.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/text/InScriptTextTranslatorUI.h"
#include "frame/ui/LanguageSettingPopup.h"
#include "frame/ui/SettingController.h"
#include "frame/text/TextTranslatorUI.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::LogLevel;

namespace {

// Language indexes in GameSettings::LANGUAGE_CODES.
constexpr int kEnglish = 1;
// These are positions, not codes, so reordering the language list would make them select another
// language.
constexpr int kFrench = 3;
constexpr int kJapanese = 5;

// The gaps are deliberate: empty texts, a null and languages with no member each lead to a
// fallback tested below. "Play!" differs from its key, which shows whether a result came from the
// "en" member or from the source text.
const char* kTable = R"({
  "Play": {"en": "Play!", "fr": "Jouer", "ja": "プレイ", "de": ""},
  "Quit": {"en": "Quit", "fr": ""},
  "text_3015": {"en": "Contact Us", "fr": "Contactez-nous", "ja": ""},
  "text_3006": {"en": "Download failed", "fr": "Échec du téléchargement"},
  "text_3008": {"en": "Failed", "fr": null}
})";

class TextTranslatorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Some cases switch the language setting off; each case starts from the defaults.
        GameSettings::ResetToDefaults();
        // The translator lives on a game object, so it is fetched after the base class has set up
        // the engine. The table loaded next replaces the packaged one.
        translator = TextTranslator::Instance();
        translator->LoadTextTable(kTable);
    }
    void TearDown() override {
        // Some cases switch the feature off.
        GameSettings::ResetToDefaults();
        EngineTest::TearDown();
    }
    // With an argument CurrentLanguage sets the language; without one it returns it.
    void Language(int index) { SettingController::CurrentLanguage(index); }

    // Text and font are filled in before the translating component is added, so they are already
    // there as the layout's values when it starts. That happens only once a frame has run.
    engine::Text* MakeLabel(const std::string& text, const std::string& font, bool inScript = false) {
        GameObject* go = GameObject::Create("label");
        engine::Text* label = go->AddComponent<engine::Text>();
        label->text = text;
        label->font = font;
        if (inScript)
            go->AddComponent<InScriptTextTranslatorUI>();
        else
            go->AddComponent<TextTranslatorUI>();
        return label;
    }

    TextTranslator* translator = nullptr;
};

// The defaults the game passes for its text ids; the packaged table's "en" must match each.
const std::pair<const char*, const char*> kTextIds[] = {
    {"text_3000", "HighScore"},
    {"text_3001", "No ads or network is not available, please try again later"},
    {"text_3002", "This ad is skipped"},
    {"text_3003", "Unlocked successfully"},
    {"text_3004", "Not enough coin!"},
    {"text_3005", "Downloaded successfully"},
    {"text_3006", "Download failed"},
    {"text_3007", "Successfully"},
    {"text_3008", "Failed"},
    {"text_3009", "Error"},
    {"text_3010", "Get free {0} coins more by watch an ads. \n Thank you for support us."},
    {"text_3011", "Get More Coins"},
    {"text_3012", "Yes"},
    {"text_3013", "No"},
    {"text_3014", "OK"},
    {"text_3015", "Contact Us"},
    {"text_3016", "Download song fail, Please turn on internet connection.\n\nContact us in our chat group to request songs and features!"},
    {"text_3017", "You are selected this gun"},
    {"text_3018", "Watch an ads to try this gun"},
    {"text_3019", "Clear {0} in STORY MODE to unlock this mode"},
    {"text_3020", "Clear {0} in STORY MODE to unlock.\n----------------\n<color=#1AA200>Hard mode with multi target, dare you to play.</color>"},
    {"text_3021", "Clear {0} in STORY MODE to unlock.\n----------------\n<color=#1AA200>Play test your character</color>"},
    {"text_3022", "Clear {0} in STORY MODE to unlock.\n----------------\n<color=#1AA200>Music notes move from bottom to top.</color>"},
    {"text_3023", "Clear {0} in STORY MODE to unlock.\n----------------\n<color=#1AA200>Hold and drag the Gun follow the rhythm (music)</color>"},
    {"text_3024", "Clear {0} in STORY MODE to unlock.\n----------------\n<color=#1AA200>Hop the ball follow the music.</color>"},
    {"text_3025", "Clear {0} in STORY MODE to unlock.\n----------------\n<color=#1AA200>2 Player vs offline in single screen.</color>"},
};

TEST_F(TextTranslatorTest, PackagedTableHoldsEveryTextIdWithItsDefault) {
    TextTranslator* fresh = TextTranslator::Instance();
    // A freshly made translator reads the table shipped with the game (the fixture's table
    // lacks most ids).
    engine::Object::DestroyImmediate(fresh->gameObject());
    TextTranslator* loaded = TextTranslator::Instance();
    // If the old object came back, the checks below would read the fixture's small table.
    ASSERT_NE(loaded, fresh);
    // The match must be exact, including {0} and line breaks: when a caller's default differs from
    // the table's "en" text, GetText returns that default in every language and the id is no
    // longer translated.
    for (const auto& [id, english] : kTextIds) {
        EXPECT_EQ(loaded->GetText(id, "en"), english) << id;
        EXPECT_EQ(loaded->GetText(id, english, "en"), english) << id;
        EXPECT_FALSE(loaded->GetText(id, "fr").empty()) << id;
        EXPECT_FALSE(loaded->GetText(id, "vi").empty()) << id;
    }
    Language(kFrench);
    for (const char* source : {"Loading Config", "Loading Song Data"}) {
        // These entries use their English text as the key, because the content lookup below
        // searches by that text.
        EXPECT_EQ(loaded->TextTable()[source].value("en", ""), source);
        const std::string french = loaded->GetCurrentLanguageTextByContentDefault(source);
        EXPECT_FALSE(french.empty());
        // The lookup returns the source when it finds no translation, so a text that is merely not
        // empty would prove nothing.
        EXPECT_NE(french, source);
    }
    EXPECT_EQ(loaded->DefaultFont(), "Arial.ttf");
}

TEST_F(TextTranslatorTest, LooksUpByEnglishTextInTheCurrentLanguage) {
    struct Case {
        int language;
        std::string content, expected;
    } cases[] = {
        {kFrench, "Play", "Jouer"},
        {kJapanese, "Play", "プレイ"},
        {kEnglish, "Play", "Play!"},  // the member's "en" text, not the key
        {0, "Play", "Play"},          // empty German text: the source
        {kFrench, "Quit", "Quit"},    // empty French text
        {kFrench, "Unknown", "Unknown"},
    };
    for (const Case& c : cases) {
        // Set again for each row, as index 0 and the others share one current language.
        Language(c.language);
        EXPECT_EQ(translator->GetCurrentLanguageTextByContentDefault(c.content), c.expected)
            << c.content << " / " << c.language;
    }
}

TEST_F(TextTranslatorTest, CurrentLanguageTextIsKeyedByTheDefaultNotTheId) {
    Language(kFrench);
    // "text_3015" is in the table, but the lookup uses the default text.
    EXPECT_EQ(translator->GetCurrentLanguageText("text_3015", "Contact Us"), "Contact Us");
    // The id is not in the table, yet "Play" is a key, so the default text alone decides the
    // result.
    EXPECT_EQ(translator->GetCurrentLanguageText("text_9999", "Play"), "Jouer");
}

TEST_F(TextTranslatorTest, GetTextByIdWithFallbacks) {
    // Set up before the lookups, to show that the ordinary fallbacks below leave no warnings or
    // errors behind.
    engine::LogCapture log;
    struct Case {
        std::string id, defaultText, language, expected;
    } cases[] = {
        {"text_3015", "Contact Us", "fr", "Contactez-nous"},
        {"text_3015", "Contact Us", "ja", "Contact Us"},   // empty text: the default
        {"text_3015", "Contact Us", "ko", "Contact Us"},   // no member: the default
        {"text_3015", "Contact us!", "fr", "Contact us!"}, // defaults disagree: the caller's
        {"text_3008", "Failed", "fr", "Failed"},           // null text: the default
        {"text_4242", "Nothing", "fr", ""},                // unknown id: empty
    };
    for (const Case& c : cases)
        EXPECT_EQ(translator->GetText(c.id, c.defaultText, c.language), c.expected) << c.id << " " << c.language;
    // The fallbacks report through the game log, which keeps nothing.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(TextTranslatorTest, PlainGetTextIgnoresTheSwitch) {
    GameSettings::SETTING_LANGUAGE_ENABLE = 0;
    EXPECT_EQ(translator->GetText("text_3006", "fr"), "Échec du téléchargement");
    // With no default to fall back on, a null text and an unknown id both give an empty string.
    EXPECT_EQ(translator->GetText("text_3008", "fr"), "");
    EXPECT_EQ(translator->GetText("text_4242", "fr"), "");
    // The form with a default does obey the switch: a French text exists, but the caller's default
    // comes back.
    EXPECT_EQ(translator->GetText("text_3006", "Download failed", "fr"), "Download failed");
}

TEST_F(TextTranslatorTest, SwitchOffKeepsTextsAndFonts) {
    GameSettings::SETTING_LANGUAGE_ENABLE = 0;
    // French has a text for "Play" and another font, so only the switch can explain why both stay
    // as they are.
    Language(kFrench);
    EXPECT_EQ(translator->GetCurrentLanguageText("text_9999", "Play"), "Play");
    EXPECT_EQ(translator->GetFontByCurrentLanguage("Fancy.ttf"), "Fancy.ttf");
    engine::Text* label = MakeLabel("Play", "Fancy.ttf");
    Frames(2);
    EXPECT_EQ(label->text, "Play");
    EXPECT_EQ(label->font, "Fancy.ttf");
}

TEST_F(TextTranslatorTest, MissingTableLeavesEveryTextAsWritten) {
    translator->LoadTextTable("not json");
    Language(kFrench);
    // After a failed load the table is an empty object rather than null, so looking up a key in it
    // still works.
    EXPECT_TRUE(translator->TextTable().is_object());
    EXPECT_EQ(translator->GetCurrentLanguageTextByContentDefault("Play"), "Play");
    // An unknown id gives an empty text even though a default was passed. Only the content lookup
    // above returns its input.
    EXPECT_EQ(translator->GetText("text_3015", "Contact Us", "fr"), "");
}

TEST_F(TextTranslatorTest, EveryLookupSeesTheTableLastLoaded) {
    // Entries are read when first looked up; a newly loaded table replaces what was read.
    Language(kFrench);
    // Looked up before the next load on purpose: an entry already read must not survive when the
    // table is replaced.
    EXPECT_EQ(translator->GetText("Play", "fr"), "Jouer");
    EXPECT_EQ(translator->GetCurrentLanguageTextByContentDefault("Play"), "Jouer");
    const std::string second = R"({"Play": {"en": "Play!", "fr": "Premier"}, "Play": {"en": "Play!", "fr": "Jeu"},
                                  "Esc\u0061pe": {"fr": "\u00c9chapp\u00e9\n"}, "Quit": {"en": "Quit", "fr": "Quitter"}})";
    translator->LoadTextTable(second);
    // A repeated text takes its later entry, as the whole table read at once does.
    EXPECT_EQ(translator->GetText("Play", "fr"), "Jeu");
    EXPECT_EQ(translator->GetCurrentLanguageTextByContentDefault("Play"), "Jeu");
    // The literal is split because a hex escape takes as many hex digits as follow, and the "c" of
    // "chapp" would be one of them.
    EXPECT_EQ(translator->GetText("Escape", "fr"), "\xC3\x89" "chapp\xC3\xA9\n");
    EXPECT_EQ(translator->GetText("text_3015", "fr"), "");
    // Asks for the whole table after single lookups, to check that both ways of reading agree.
    EXPECT_EQ(translator->TextTable(), nlohmann::json::parse(second));
    // Once the whole table was asked for, lookups keep agreeing with it.
    EXPECT_EQ(translator->GetText("Quit", "fr"), "Quitter");
    // A table the library reads but the quick check hands on (a byte-order mark first).
    translator->LoadTextTable("\xEF\xBB\xBF" + second);
    EXPECT_EQ(translator->GetText("Play", "fr"), "Jeu");
    // Play, Escape and Quit: the repeated key counts once.
    EXPECT_EQ(translator->TextTable().size(), 3u);
    // A broken table after a good one leaves nothing of the good one.
    translator->LoadTextTable(R"({"Play": {"fr": "Jouer"},})");
    // The "Play" entry itself is well formed and only the comma after it is wrong. Nothing may be
    // served from a table that is invalid as a whole.
    EXPECT_EQ(translator->GetText("Play", "fr"), "");
    EXPECT_TRUE(translator->TextTable().empty());
    translator->LoadTextTable(kTable);
    EXPECT_EQ(translator->GetText("Play", "fr"), "Jouer");
}

TEST_F(TextTranslatorTest, FontFollowsTheLanguage) {
    Language(kEnglish);
    // English keeps the label's own font, while French gets the translator's default font.
    EXPECT_EQ(translator->GetFontByCurrentLanguage("Fancy.ttf"), "Fancy.ttf");
    Language(kFrench);
    EXPECT_EQ(translator->GetFontByCurrentLanguage("Fancy.ttf"), "Arial.ttf");
}

TEST_F(TextTranslatorTest, LabelTranslatesWhenItStartsAndOnLanguageSwitch) {
    Language(kFrench);
    engine::Text* label = MakeLabel("Play", "Fancy.ttf");
    // Lets the component start, which is when it translates for the first time.
    Frames(1);
    EXPECT_EQ(label->text, "Jouer");
    EXPECT_EQ(label->font, "Arial.ttf");

    auto* ui = label->gameObject()->GetComponent<TextTranslatorUI>();
    LanguageSettingPopup* popup = GameObject::Create("popup")->AddComponent<LanguageSettingPopup>();
    popup->OnSelectLanguage("ja");
    EXPECT_EQ(SettingController::CurrentLanguage(), kJapanese);
    EXPECT_EQ(label->text, "Jouer");  // choosing does not reach labels by itself
    // Labels change only when this is called, so whoever switches the language also has to update
    // them.
    ui->OnUpdateTextLandguage();
    EXPECT_EQ(label->text, "プレイ");

    popup->OnSelectLanguage("en");
    ui->OnUpdateTextLandguage();
    // The label was showing Japanese, which is no key in the table. The component must therefore
    // look up the text it started with, not the one on display.
    EXPECT_EQ(label->text, "Play!");
    // The first font comes back too, so the component has to remember it before replacing it.
    EXPECT_EQ(label->font, "Fancy.ttf");

    popup->OnSelectLanguage("xx");  // not offered
    // A code outside the offered languages leaves the earlier choice in force.
    EXPECT_EQ(SettingController::CurrentLanguage(), kEnglish);
}

TEST_F(TextTranslatorTest, LabelWithoutTableEntryReturnsToLayoutText) {
    Language(kFrench);
    engine::Text* label = MakeLabel("Settings", "Fancy.ttf");
    Frames(1);
    EXPECT_EQ(label->text, "Settings");
    // The font depends on the language alone, so it changes even when no translation is found.
    EXPECT_EQ(label->font, "Arial.ttf");
    Language(kEnglish);
    label->gameObject()->GetComponent<TextTranslatorUI>()->OnUpdateTextLandguage();
    EXPECT_EQ(label->text, "Settings");
    EXPECT_EQ(label->font, "Fancy.ttf");
}

TEST_F(TextTranslatorTest, EmptyLabelKeepsItsTextButFollowsTheFont) {
    Language(kJapanese);
    engine::Text* label = MakeLabel("", "Fancy.ttf");
    Frames(1);
    EXPECT_EQ(label->text, "");
    // With no text there is nothing to look up, but the font still has to suit whatever is shown
    // later.
    EXPECT_EQ(label->font, "Arial.ttf");
}

TEST_F(TextTranslatorTest, InScriptLabelTranslatesOnlyItsSetSource) {
    Language(kFrench);
    engine::Text* label = MakeLabel("Play", "Fancy.ttf", true);
    Frames(1);
    EXPECT_EQ(label->text, "Play");  // no translation at start
    EXPECT_EQ(label->font, "Fancy.ttf");
    // Unlike TextTranslatorUI, this component does not take the label's text as its source. Code
    // must set one with SetOriginText and then ask for the update.
    auto* ui = label->gameObject()->GetComponent<InScriptTextTranslatorUI>();
    ui->OnUpdateTextLandguage();
    EXPECT_EQ(label->text, "Play");  // empty source: text kept
    EXPECT_EQ(label->font, "Arial.ttf");
    // Setting the source changes nothing on the label yet; the update that follows does.
    ui->SetOriginText("Play");
    ui->OnUpdateTextLandguage();
    EXPECT_EQ(label->text, "Jouer");
    // The translation above worked before any id was set, so the id has no part in that lookup.
    ui->SetId("label_play");
    EXPECT_EQ(ui->GetId(), "label_play");
}

}  // namespace
