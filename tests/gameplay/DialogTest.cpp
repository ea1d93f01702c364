// The story dialogue: both file formats, the language variants, typing, advancing by tap,
// key and collider, the end callback, portraits, the box triggers, voices and expressions,
// and files that cannot be read.
#include "gameplay/screens/Dialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/platform/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"
#include "engine/audio/AudioSource.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"
#include "frame/text/TextTranslator.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector2;

constexpr int kEnglish = 1;     // index of "en" in the language codes
constexpr int kVietnamese = 9;  // index of "vi"

std::shared_ptr<engine::TextAsset> Asset(const std::string& text) {
    auto asset = std::make_shared<engine::TextAsset>();
    asset->name = "dialogue";
    asset->text = text;
    return asset;
}

std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds = 0.1f) {
    return engine::AudioClip::Create(name, static_cast<int>(seconds * 48000), 1, 48000);
}

class DialogTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir assets;
    Dialog* dialog = nullptr;
    GameObject* box = nullptr;
    GameObject* me = nullptr;
    GameObject* opponent = nullptr;
    int ends = 0;

    void SetUp() override {
        EngineTest::SetUp();
        ends = 0;
        GameSettings::ResetToDefaults();
        engine::EventSystem::Reset();
        engine::Application::SetStreamingAssetsPath(assets.path());
        fs::create_directories(assets / "maps");
        SettingController::CurrentLanguage(kEnglish);

        auto* camera = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;

        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();

        GameObject* root = GameObject::Create("Dialogue");
        auto* rect = root->AddComponent<engine::RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        root->transform()->SetParent(canvas->transform(), false);
        root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.5f};  // the tap target over the screen
        root->SetActive(false);
        dialog = root->AddComponent<Dialog>();

        box = GameObject::Create("Box");
        box->AddComponent<engine::RectTransform>();
        box->transform()->SetParent(root->transform(), false);
        box->AddComponent<engine::Image>();
        dialog->animBoxState = box->AddComponent<engine::Animator>();

        GameObject* label = GameObject::Create("Text");
        label->AddComponent<engine::RectTransform>();
        label->transform()->SetParent(box->transform(), false);
        dialog->dialogText = label->AddComponent<engine::Text>();

        me = GameObject::Create("Me");
        me->transform()->SetParent(root->transform(), false);
        me->transform()->setPosition({-4, 0, 0});
        opponent = GameObject::Create("Opponent");
        opponent->transform()->SetParent(root->transform(), false);
        opponent->transform()->setPosition({4, 0, 0});
        dialog->myPlayer = me;
        dialog->opPlayer = opponent;
    }

    void Package(const std::string& path, const std::string& text) {
        fs::create_directories((fs::path(assets.path()) / path).parent_path());
        std::ofstream(assets / (path + ".txt"), std::ios::binary) << text;
    }

    void Start(const std::string& text) {
        dialog->dialogTextAsset = Asset(text);
        dialog->Load("", [this] { ++ends; });
        Frames(1);
    }

    const std::string& Shown() const { return dialog->dialogText->text; }

    // Completes the typing of the current line without touching the dialogue.
    void TypeOut() {
        while (dialog->isTyping()) Frames(1);
    }

    void Tap() {
        const double now = engine::Time::unscaledTime();
        engine::Input::InjectTap(0, {270, 480}, now + 0.001, now + 0.002);
        Frames(2);
    }
};

TEST_F(DialogTest, PlainLinesReadTheirSpeakerExpressionAndText) {
    struct Case {
        const char* file;
        bool expressions;
        std::vector<std::string> speakers, expressionsSeen, texts;
    };
    const Case cases[] = {
        // The first line has only three parts, so the file has no expressions at all.
        {":a:Hi\n:b:angry:Go", false, {"a", "b"}, {"", ""}, {"Hi", "angry:Go"}},
        {":a:happy:Hi\n\n   \n:player:sad:Go: now\r\n", true, {"a", "player"}, {"happy", "sad"}, {"Hi", "Go: now"}},
        // A colon and one letter is skipped in a file without expressions.
        {":a:Hi\n:x\n:b:Yo", false, {"a", "b"}, {"", ""}, {"Hi", "Yo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TearDown();
        SetUp();
        Start(c.file);
        EXPECT_EQ(dialog->hasExpression, c.expressions);
        EXPECT_FALSE(dialog->isJson());
        for (std::size_t i = 0; i < c.speakers.size(); ++i) {
            if (i > 0) dialog->NextLine();
            EXPECT_EQ(dialog->speaker, c.speakers[i]);
            EXPECT_EQ(dialog->expression, c.expressionsSeen[i]);
            EXPECT_EQ(dialog->lineText, c.texts[i]);
            EXPECT_EQ(dialog->isPlayerSpeaking, c.speakers[i] == Dialog::PLAYER_SPEAKER_ID);
            TypeOut();
            EXPECT_EQ(Shown(), c.texts[i]);
        }
        EXPECT_EQ(ends, 0);
        dialog->NextLine();
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(DialogTest, TenCharactersTypeInHalfASecondWithTagsKeptWhole) {
    Start(":a:<color=#ff0000>Hello</color>World");
    const std::string full = "<color=#ff0000>Hello</color>World";
    Frames(14);  // the typing started counting one frame after it was made
    EXPECT_TRUE(dialog->isTyping());
    EXPECT_EQ(Shown(), "<color=#ff0000>Hello</color>");
    Frames(14);
    EXPECT_TRUE(dialog->isTyping());
    EXPECT_NE(Shown(), full);
    Frames(1);  // 0.5 s after the typing started
    EXPECT_FALSE(dialog->isTyping());
    EXPECT_EQ(Shown(), full);
}

TEST_F(DialogTest, ATapCompletesTheLineTheNextShowsTheNextAndTheLastEnds) {
    Start(":a:First line\n:b:Second line");
    ASSERT_TRUE(dialog->isTyping());
    Tap();
    EXPECT_FALSE(dialog->isTyping());
    EXPECT_EQ(Shown(), "First line");
    Tap();
    EXPECT_EQ(dialog->speaker, "b");
    EXPECT_EQ(dialog->lineIndex, 1);
    TypeOut();
    EXPECT_EQ(ends, 0);
    Tap();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
    // Nothing is left to call: ending again, or the object going, calls nothing more.
    dialog->End();
    GameObject::Destroy(dialog->gameObject());
    Frames(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(DialogTest, KeysAndATapOnItsColliderAdvanceItOneStepAtATime) {
    const auto key = [](const char* name) { return [name] { engine::Input::InjectKeyDown(name); }; };
    const auto tap = [] {
        // World (0, 0) is the middle of the screen.
        const double now = engine::Time::unscaledTime();
        engine::Input::InjectTap(7, {270, 480}, now + 0.001, now + 0.002);
    };
    const auto click = [] {
        engine::Input::SetTouchSupported(false);
        const double now = engine::Time::unscaledTime();
        engine::Input::InjectClick(0, {270, 480}, now + 0.001, now + 0.002);
    };
    struct Case {
        const char* name;
        std::function<void()> press;
        bool collider, raycastTargets;
    };
    const Case cases[] = {
        {"space", key("space"), false, true},
        {"return", key("return"), false, true},
        {"collider alone", tap, true, false},
        // One tap heard by both the collider and the raycast target is still one step.
        {"collider over a raycast target", tap, true, true},
        {"tap and key in one frame", [tap] { tap(); engine::Input::InjectKeyDown("space"); }, false, true},
        {"mouse on a device without touch", click, false, true},
        {"mouse on the collider of a device without touch", click, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GameObject* root = dialog->gameObject();
        if (!c.raycastTargets) {
            GameObject::Destroy(root->GetComponent<engine::Image>());
            GameObject::Destroy(box->GetComponent<engine::Image>());
        }
        if (c.collider) {
            auto* collider = root->AddComponent<engine::BoxCollider2D>();
            collider->size = {20, 20};
            root->transform()->setPosition({0, 0, 0});
        }
        Start(":a:One\n:b:Two");
        c.press();
        Frames(2);
        EXPECT_FALSE(dialog->isTyping());
        EXPECT_EQ(dialog->lineIndex, 0);
        c.press();
        Frames(2);
        EXPECT_EQ(dialog->lineIndex, 1);
    }
}

TEST_F(DialogTest, TheLanguageVariantIsLoadedAndOtherLanguagesUseTheBuiltInFont) {
    Package("maps/week9", ":a:Hello");
    Package("maps/week9-vi", ":a:Xin chao");
    dialog->dialogText->font = "Title.ttf";
    struct Case {
        int language;
        const char* text;
        const char* font;
    };
    for (const Case& c : {Case{kEnglish, "Hello", "Title.ttf"}, Case{kVietnamese, "Xin chao", "Arial.ttf"}}) {
        SCOPED_TRACE(c.text);
        TearDown();
        SetUp();
        Package("maps/week9", ":a:Hello");
        Package("maps/week9-vi", ":a:Xin chao");
        dialog->dialogText->font = "Title.ttf";
        SettingController::CurrentLanguage(c.language);
        dialog->dialogTextId = "week9";
        dialog->Load();
        Frames(1);
        EXPECT_EQ(dialog->lineText, c.text);
        EXPECT_EQ(dialog->dialogText->font, c.font);
    }
    EXPECT_STREQ(TextTranslator::BUILTIN_FONT, "Arial.ttf");
}

TEST_F(DialogTest, TheFileComesFromTheLanguageListThenTheVariantThenTheBasePath) {
    SettingController::CurrentLanguage(kVietnamese);
    // No variant packaged: the base path serves.
    Package("maps/week3", ":a:Base");
    dialog->Load("maps/week3", nullptr);
    EXPECT_EQ(dialog->lineText, "Base");

    TearDown();
    SetUp();
    SettingController::CurrentLanguage(kVietnamese);
    Package("maps/week3-vi", ":a:Variant");
    std::vector<std::shared_ptr<engine::TextAsset>> list(kVietnamese + 1, Asset(":a:Other"));
    list[kVietnamese] = Asset(":a:From the list");
    dialog->listDialogTextAsset = list;
    dialog->Load("maps/week3", nullptr);
    EXPECT_EQ(dialog->lineText, "From the list");

    // With languages off only the dialogue's own file counts.
    TearDown();
    SetUp();
    GameSettings::SETTING_LANGUAGE_ENABLE = 0;
    Package("maps/week3", ":a:Base");
    dialog->dialogTextAsset = Asset(":a:Own");
    dialog->Load("maps/week3", nullptr);
    EXPECT_EQ(dialog->lineText, "Own");
}

TEST_F(DialogTest, AFileThatCannotBeReadLogsAndEndsWithOneCallback) {
    struct Case {
        const char* name;
        const char* text;  // null: no file at all
        const char* reason;
    };
    const Case cases[] = {
        {"missing", nullptr, "Error load text assets maps/none"},
        {"empty", " \n\n", "the dialogue has no lines"},
        {"not JSON", "{\"dialogue\": [", "the dialogue is not JSON"},
        {"no array", "{\"lines\": []}", "no \"dialogue\" array"},
        {"array of another name", "{\"dialogue\": {\"text\": \"x\"}}", "no \"dialogue\" array"},
        {"only skipped lines", ":x\n:y", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        GameSettings::SETTING_LANGUAGE_ENABLE = 0;
        if (c.text) Package("maps/none", c.text);
        GameLog::SetEnabled(true);
        engine::LogCapture log;
        dialog->Load("maps/none", [this] { ++ends; });
        Frames(2);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(dialog->gameObject()->activeSelf());
        if (c.reason) {
            EXPECT_TRUE(log.Contains("Error load text assets maps/none"));
            EXPECT_TRUE(log.Contains(c.reason));
        }
    }
}

TEST_F(DialogTest, JsonLinesCarryPortraitExpressionTextBoxStateAndSound) {
    auto shout = Clip("Shout");
    dialog->AddSound(shout);
    dialog->AddSound(shout);
    EXPECT_EQ(dialog->listCustomSound.size(), 1u);
    dialog->defaultPlayerSound = Clip("default");
    Start(R"({"dialogue": [
        {"portrait": "boss", "expression": "angry", "text": "a:b", "boxState": "big", "sound": "shout"},
        {"portrait": "boss", "expression": "calm", "text": "x", "boxState": "small", "sound": "unknown"},
        {"portrait": "player", "text": "y", "boxState": "small"}]})");
    ASSERT_TRUE(dialog->isJson());
    EXPECT_EQ(dialog->lineText, "a:b");
    EXPECT_EQ(dialog->expression, "angry");
    EXPECT_EQ(dialog->boxState, "big");
    EXPECT_EQ(dialog->CurrentVoice(), shout);
    EXPECT_TRUE(dialog->isSpeakerChanged);
    EXPECT_TRUE(dialog->animBoxState->IsTriggerSet("big-open"));
    TypeOut();
    dialog->NextLine();
    EXPECT_FALSE(dialog->isSpeakerChanged);
    EXPECT_TRUE(dialog->isBoxStateChanged);
    EXPECT_TRUE(dialog->animBoxState->IsTriggerSet("small"));
    EXPECT_EQ(dialog->CurrentVoice(), dialog->defaultPlayerSound);
    TypeOut();
    dialog->NextLine();
    EXPECT_TRUE(dialog->isPlayerSpeaking);
    EXPECT_FALSE(dialog->isBoxStateChanged);
    EXPECT_EQ(dialog->expression, "");
}

TEST_F(DialogTest, ABoxNearTheCentreUsesCentreTriggersAndIsNeverMirrored) {
    struct Case {
        float x;
        const char* trigger;
        float scaleX;
    };
    for (const Case& c : {Case{1.5f, "center--open", 1}, Case{-1.99f, "center--open", 1}, Case{-4, "-open", -1},
                          Case{4, "-open", 1}}) {
        SCOPED_TRACE(c.x);
        TearDown();
        SetUp();
        opponent->transform()->setPosition({c.x, 0, 0});
        box->transform()->setLocalScale({1, 1, 1});
        Start(":boss:Hi");
        EXPECT_EQ(dialog->GetCurrentPlayer(), opponent);
        EXPECT_TRUE(dialog->animBoxState->IsTriggerSet(c.trigger));
        EXPECT_FLOAT_EQ(box->transform()->localScale().x, c.scaleX);
    }
}

TEST_F(DialogTest, PortraitsFollowTheSpeaker) {
    Start(":boss:Hi\n:player:Hey");
    EXPECT_TRUE(opponent->activeSelf());
    EXPECT_FALSE(me->activeSelf());
    TypeOut();
    dialog->NextLine();
    EXPECT_TRUE(me->activeSelf());
    EXPECT_FALSE(opponent->activeSelf());
    EXPECT_EQ(dialog->GetCurrentPlayer(), me);

    // Custom portraits by name; the shown one is the current player.
    TearDown();
    SetUp();
    GameObject* left = GameObject::Create("Kira");
    GameObject* right = GameObject::Create("Bo");
    GameObject* before = GameObject::Create("kira");
    dialog->isUseCustomCharacter = true;
    dialog->listCustomPlayer = {left, right};
    dialog->listCustomPlayerBefore = {before};
    dialog->myPlayer = nullptr;
    Start(":KIRA:One\n:bo:Two");
    EXPECT_TRUE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    EXPECT_EQ(dialog->GetCurrentPlayer(), left);
    TypeOut();
    dialog->NextLine();
    EXPECT_TRUE(right->activeSelf());
    EXPECT_FALSE(left->activeSelf());
    EXPECT_EQ(dialog->GetCurrentPlayer(), right);
    EXPECT_TRUE(before->activeSelf()) << "the previous speaker was Kira";
}

TEST_F(DialogTest, MissingPortraitsFallBackToTheFirstCustomOne) {
    GameObject* custom = GameObject::Create("Any");
    dialog->listCustomPlayer = {custom};
    dialog->myPlayer = nullptr;
    dialog->opPlayer = nullptr;
    EXPECT_EQ(dialog->GetCurrentPlayer(), custom);
    EXPECT_EQ(dialog->myPlayer.get(), custom);
    EXPECT_EQ(dialog->opPlayer.get(), custom);
}

TEST_F(DialogTest, RandomTextPlaysOneLineOfAPlainFileButAllOfAJsonOne) {
    engine::Random::InitState(7);
    dialog->isRandomText = true;
    Start(":a:One\n:a:Two\n:a:Three");
    EXPECT_EQ(dialog->lines.size(), 1u);
    TypeOut();
    dialog->NextLine();
    EXPECT_EQ(ends, 1);

    TearDown();
    SetUp();
    dialog->isRandomText = true;
    Start(R"({"dialogue": [{"portrait": "a", "text": "1"}, {"portrait": "a", "text": "2"}]})");
    TypeOut();
    dialog->NextLine();
    EXPECT_EQ(dialog->lineText, "2");
    EXPECT_EQ(ends, 0);
}

TEST_F(DialogTest, AutoRunShowsTheNextLineOneSecondAfterTyping) {
    dialog->autoRun = true;
    Start(":a:Hi\n:b:Yo");
    TypeOut();
    Frames(58);
    EXPECT_EQ(dialog->lineIndex, 0);
    Frames(4);
    EXPECT_EQ(dialog->lineIndex, 1);
}

TEST_F(DialogTest, TheExpressionPlaysWhileTypingAndStopsOnItsFirstFrame) {
    auto* animator = opponent->AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::Parse(
        R"({"defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true},
            {"name": " Angry ", "length": 2, "loop": true}]})"));
    animator->setEnabled(false);
    Start(":boss:angry:Grr");
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(animator->currentState(), " Angry ");
    Frames(5);
    EXPECT_GT(animator->normalizedTime(), 0.0f);
    TypeOut();
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(animator->currentState(), " Angry ");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
}

TEST_F(DialogTest, DisablingTheDialogueEndsIt) {
    Start(":a:Hi\n:b:Yo");
    dialog->gameObject()->SetActive(false);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(dialog->isTyping());
}

bool AnyEffectPlaying() {
    AudioManager2* audio = AudioManager2::Instance();
    for (engine::AudioSource* source : audio->audioSourcesSFX)
        if (source->isPlaying()) return true;
    return false;
}

TEST_F(DialogTest, TheVoiceRepeatsOnlyWhileTheLineTypes) {
    // 20 characters type for a second; a 0.25 s voice first sounds when its length has passed.
    dialog->opPlayerSound = Clip("blip", 0.25f);
    Start(":boss:abcdefghijklmnopqrst");
    EXPECT_EQ(dialog->CurrentVoice(), dialog->opPlayerSound);
    Frames(10);
    EXPECT_FALSE(AnyEffectPlaying());
    Frames(8);
    EXPECT_TRUE(AnyEffectPlaying());
    Frames(18);
    EXPECT_TRUE(AnyEffectPlaying()) << "the second blip follows the first";
    dialog->NextLine();  // completes the typing
    Frames(20);
    EXPECT_FALSE(AnyEffectPlaying()) << "no blip after the typing";
}

TEST_F(DialogTest, TheDefaultVoiceIsThePackagedBlip) {
    fs::create_directories(assets / "Audio");
    fs::copy_file(fs::path(FOURLANE_SOURCE_ASSETS_DIR) / "Audio/pixelText.wav", assets / "Audio/pixelText.wav");
    Start(":player:Hi");
    ASSERT_NE(dialog->defaultPlayerSound, nullptr);
    EXPECT_EQ(dialog->defaultPlayerSound->name(), "pixelText");
    EXPECT_EQ(dialog->CurrentVoice(), dialog->defaultPlayerSound);
}

}  // namespace
