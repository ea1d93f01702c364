// The packaged text table against the packaged screens: every translated label of every template
// has its text in every language the language list offers, and so have the notices' texts; the
// settings screen in Japanese shows its labels translated without a missing-text error; a label
// the table does not know keeps its own text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/SettingsScreen.h"
#include "engine/platform/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/SettingController.h"
#include "frame/text/TextTranslatorUI.h"
#include "songs/LevelController.h"
#include "support/WindowShot.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// The texts of the Text components on objects that carry a translated label.
void CollectLabels(const json& object, std::set<std::string>& labels) {
    if (!object.is_object()) return;
    bool translated = false;
    std::string text;
    for (const json& c : object.value("components", json::array())) {
        const std::string type = c.value("type", "");
        if (type == "TextTranslatorUI" || type == "InScriptTextTranslatorUI") translated = true;
        if (type == "Text") text = c.value("text", "");
    }
    if (translated && !text.empty()) labels.insert(text);
    for (const json& child : object.value("children", json::array())) CollectLabels(child, labels);
}

class TextTableTest : public testsupport::WindowShotTest {
protected:
    void TearDown() override {
        GameLog::SetEnabled(false);
        WindowShotTest::TearDown();
    }
};

TEST_F(TextTableTest, EveryLabelOfThePackagedScreensHasEveryOfferedLanguage) {
    const fs::path assets = engine::Application::streamingAssetsPath();
    const json table = ReadJson(assets / "TextTranslator.json");
    ASSERT_TRUE(table.is_object());
    std::set<std::string> labels;
    for (const auto& entry : fs::recursive_directory_iterator(assets))
        if (entry.path().extension() == ".prefab") CollectLabels(ReadJson(entry.path()), labels);
    EXPECT_GT(labels.size(), 40u);
    // The notices' and prompts' texts are asked for by id.
    for (const auto& [key, value] : table.items())
        if (key.rfind("text_", 0) == 0) labels.insert(key);
    for (const std::string& label : labels) {
        const auto found = table.find(label);
        if (found == table.end()) {
            ADD_FAILURE() << "no entry for '" << label << "'";
            continue;
        }
        for (const std::string& code : GameSettings::LANGUAGE_CODES) {
            const auto text = found->find(code);
            EXPECT_TRUE(text != found->end() && text->is_string() && !text->get<std::string>().empty())
                << "'" << label << "' has no " << code << " text";
        }
    }
}

TEST_F(TextTableTest, TheSettingsScreenInJapaneseHasNoMissingTextAndAnUnknownLabelKeepsItsText) {
    const auto& codes = GameSettings::LANGUAGE_CODES;
    const auto japanese = std::find(codes.begin(), codes.end(), "ja");
    ASSERT_NE(japanese, codes.end());
    SettingController::CurrentLanguage(static_cast<int>(japanese - codes.begin()));
    ASSERT_EQ(SettingController::CurrentLanguageCode(), "ja");
    GameLog::SetEnabled(true);
    engine::GameObject::Create("LevelController")->AddComponent<LevelController>();
    engine::LogCapture log;
    engine::GameObject* root = app::OpenSettingsScreen();
    ASSERT_NE(root, nullptr);
    engine::GameObject* unknown = engine::GameObject::Create("Unknown");
    unknown->AddComponent<engine::Text>()->text = "A label nobody translated";
    unknown->AddComponent<TextTranslatorUI>();
    Frames(2);
    // The game's own error lines ("[GameLog] error: ...") name what they miss.
    int gapLines = 0;
    for (const engine::LogLine& line : log.lines()) {
        if (line.text.find("error:") == std::string::npos && line.level != engine::LogLevel::Error) continue;
        if (line.text.find("A label nobody translated") != std::string::npos) ++gapLines;
        else ADD_FAILURE() << line.text;
    }
    EXPECT_EQ(root->transform()->Find("Panel/Title")->gameObject()->GetComponent<engine::Text>()->text, "設定");
    EXPECT_EQ(root->transform()->Find("Panel/Calibrate/OpenClickTest/Text")->gameObject()->GetComponent<engine::Text>()->text,
              "クリックテスト");
    EXPECT_EQ(unknown->GetComponent<engine::Text>()->text, "A label nobody translated") << "the default text stays";
    EXPECT_GT(gapLines, 0) << "and the gap is logged";
}

}  // namespace
