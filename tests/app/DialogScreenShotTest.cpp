// The story dialogue as the window draws it, on a virtual display: the box, the typed line and
// the speaker's portrait, the other portrait hidden.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/UIUtils.h"
#include "gameplay/screens/Dialog.h"
#include "support/WindowShot.h"

namespace {

using engine::GameObject;
using engine::Rect;

// Builds a small dialogue by hand from coloured rectangles and one text, wires it to a Dialog,
// loads a two-line script and checks the pixels of a window shot. Each part has its own flat
// colour, so counting that colour inside the part's rectangle tells whether the part was drawn.
// The language setting is switched off before each test.
class DialogScreenShotTest : public testsupport::WindowShotTest {
protected:
    void SetUp() override {
        WindowShotTest::SetUp();
        GameSettings::SETTING_LANGUAGE_ENABLE = 0;
    }
};

TEST_F(DialogScreenShotTest, TheBoxTheTypedLineAndTheSpeakersPortraitAreDrawn) {
    GameObject* root = UIUtils::CreateStretched("Dialogue");
    root->SetActive(false);
    auto* dialog = root->AddComponent<Dialog>();
    GameObject* me = Part("Me", root->transform(), {160, 160}, {-150, 0});
    me->AddComponent<engine::Image>()->color = {0.1f, 0.8f, 0.1f, 1};
    GameObject* opponent = Part("Opponent", root->transform(), {160, 160}, {150, 0});
    opponent->AddComponent<engine::Image>()->color = {0.9f, 0.1f, 0.1f, 1};
    GameObject* box = Part("Box", root->transform(), {480, 200}, {0, -300});
    box->AddComponent<engine::Image>()->color = {0.1f, 0.15f, 0.5f, 1};
    GameObject* label = Part("Text", box->transform(), {440, 160}, {0, 0});
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 36;
    text->color = engine::Color::white();
    dialog->myPlayer = me;
    dialog->opPlayer = opponent;
    dialog->dialogText = text;
    auto file = std::make_shared<engine::TextAsset>();
    // Two script lines, each opening with its speaker between colons. The check below expects the
    // shown text without that prefix, and the speaker decides which portrait is seen.
    file->text = ":boss:Dance with me!\n:player:Gladly.";
    dialog->dialogTextAsset = file;
    dialog->Load("", nullptr);
    Frames(1);
    dialog->NextLine();  // the whole first line at once
    ASSERT_EQ(text->text, "Dance with me!");

    engine::Texture2D picture(1, 1);
    ASSERT_TRUE(testsupport::ShootWindow(dataDir() + "/dialogue.png", 4, picture));
    const Rect boxRect = RectOf(box);
    // The box colour in bytes: 0.1, 0.15 and 0.5 times 255 give 25.5, 38.25 and 127.5, hence 26,
    // 38, 128. Half the area is enough because the letters cover part of the box.
    EXPECT_GT(Count(picture, boxRect, Near({26, 38, 128, 255})), Area(boxRect) / 2);
    EXPECT_GT(Count(picture, RectOf(label), Light), 100) << "the line's letters";
    EXPECT_GT(Count(picture, RectOf(opponent), Near({230, 26, 26, 255})), Area(RectOf(opponent)) * 9 / 10);
    EXPECT_EQ(Count(picture, RectOf(me), Near({26, 204, 26, 255})), 0) << "the player does not speak";
}

}  // namespace
