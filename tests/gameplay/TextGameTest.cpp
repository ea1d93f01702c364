// The word overlay game on a hand-built overlay: the pool and word picking, the slots and
// shuffled letter buttons, right and wrong letters, the timer, and taps that reach the letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "frame/ui/ImageAnimate.h"
#include "frame/ui/TimeCountDown.h"
#include "gameplay/screens/TextGameController.h"
#include "gameplay/stage/AnimationTool.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

// Plays the word overlay game on a canvas hierarchy built in code. SetUp wires a
// TextGameController to a countdown, six letter slots and six buttons, then counts its five events
// through listeners. Tests fill dataConfig, call Play with a time budget, and feed letters through
// OnLetterTapped or injected input. They read the result back from the active flags of slots,
// covers and buttons and from the event counts. Buttons come up shuffled, so the helpers look them
// up by letter rather than by position. The last test reads pools from JSON and needs no fixture.
std::shared_ptr<engine::Sprite> Letter(const std::string& name, float width, float height) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->rect = {0, 0, width, height};
    return sprite;
}

class TextGameTest : public testsupport::EngineTest {
protected:
    // Serves as both the slot count and the button count, so it is also the longest word that can
    // be played here: longer words are cut to six letters.
    static constexpr int kSlots = 6;
    TextGameController* game = nullptr;
    TimeCountDown* timer = nullptr;
    GameObject* overlay = nullptr;
    // Raised by the listeners added in SetUp. Each test gets a fresh fixture object, so the counts
    // start from zero every time.
    int complete = 0, outOfTime = 0, wrong = 0, right = 0, closed = 0;

    void SetUp() override {
        EngineTest::SetUp();
        engine::EventSystem::Reset();
        GameObject::Create("Main Camera")->AddComponent<engine::Camera>()->orthographicSize = 5;
        GameObject* root = GameObject::Create("WordGame");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        game = root->AddComponent<TextGameController>();
        overlay = GameObject::Create("Overlay");
        auto* overlayRect = overlay->AddComponent<engine::RectTransform>();
        overlayRect->anchorMin = {0, 0};
        overlayRect->anchorMax = {1, 1};
        overlay->transform()->SetParent(root->transform(), false);
        // Closed before the slots and buttons are parented under it, so none of them is active in
        // the hierarchy until the overlay is activated.
        overlay->SetActive(false);
        timer = overlay->AddComponent<TimeCountDown>();
        game->timeCountDown = timer;
        for (int i = 0; i < kSlots; ++i) {
            GameObject* slot = GameObject::Create("Slot");
            slot->AddComponent<engine::RectTransform>()->sizeDelta = {50, 80};
            slot->transform()->SetParent(overlay->transform(), false);
            slot->AddComponent<engine::Image>();
            auto* animate = slot->AddComponent<ImageAnimate>();
            animate->autoPlay = false;
            GameObject* cover = GameObject::Create("Cover");
            cover->AddComponent<engine::RectTransform>();
            // The cover has to be the slot's first child, because Covered looks it up with
            // GetChild(0).
            cover->transform()->SetParent(slot->transform(), false);
            game->missingTextList.emplace_back(animate);

            GameObject* button = GameObject::Create("Button");
            auto* rect = button->AddComponent<engine::RectTransform>();
            // Full-width bands down the screen, one per button.
            rect->anchorMin = {0, 1.0f - (i + 1) / static_cast<float>(kSlots)};
            rect->anchorMax = {1, 1.0f - i / static_cast<float>(kSlots)};
            // With no extra size the rect equals its anchors. Button 0 spans 5/6 to 1 of the
            // height, the top band, and button 5 spans 0 to 1/6.
            // TapsAndClicksReachTheLetterButtons computes its screen points from this layout.
            rect->sizeDelta = {0, 0};
            button->transform()->SetParent(overlay->transform(), false);
            game->textList.emplace_back(button->AddComponent<engine::Text>());
        }
        game->onCompleteText.AddListener([this] { ++complete; });
        game->onOutOfTime.AddListener([this] { ++outOfTime; });
        game->onWrongText.AddListener([this] { ++wrong; });
        game->onTrueText.AddListener([this] { ++right; });
        game->onClose.AddListener([this] { ++closed; });
        Frames(1);
    }

    // Leaves one pool holding one word, so the draw can only give that word, provided Play gets a
    // budget of at least the pool's time. With a smaller budget the fallback word comes up
    // instead.
    void Only(const std::string& word, float time = 5.0f) { game->dataConfig = {{time, 1.0f, {word}}}; }

    // Reads the slot's own flag, not its state in the hierarchy, so the answer does not depend on
    // whether the overlay around it is open.
    bool Shown(int i) const { return game->missingTextList[static_cast<std::size_t>(i)]->gameObject()->activeSelf(); }
    bool Covered(int i) const {
        return game->missingTextList[static_cast<std::size_t>(i)]->transform()->GetChild(0)->gameObject()->activeSelf();
    }
    engine::Text* Button(int i) const { return game->textList[static_cast<std::size_t>(i)].get(); }
    int ShownButtons() const {
        int n = 0;
        for (const auto& label : game->textList) n += label->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // The first shown button carrying the letter.
    engine::Text* ButtonOf(char letter) const {
        // Hidden buttons are skipped, so a repeated letter resolves to a button that has not been
        // used yet. The result is null once no shown button carries the letter.
        for (const auto& label : game->textList)
            if (label->gameObject()->activeSelf() && label->text == std::string(1, letter)) return label.get();
        return nullptr;
    }
    std::string Letters() const {
        std::string letters;
        for (const auto& label : game->textList)
            if (label->gameObject()->activeSelf()) letters += label->text;
        // Sorting removes the shuffle from the comparison: the buttons of CAT read "ACT" in
        // whatever order they were dealt.
        std::sort(letters.begin(), letters.end());
        return letters;
    }
};

}  // namespace

TEST_F(TextGameTest, PoolsAreDrawnAmongThoseThatFitTheBudget) {
    struct Case {
        const char* name;
        std::vector<TextGameTextList> pools;
        int maxTime;
        std::vector<std::string> words;  // the words that may come
        // A value of -1 means the limit depends on which word was drawn, so the loop works it out
        // from the word itself.
        int seconds;
    };
    // A pool fits when its time is no more than the budget: 7 admits the 5 second pool and bars
    // the 10 second one, while 10 admits both. The limit is the pool's time cut to whole seconds,
    // so 6.9 gives 6. When nothing can be drawn the word is HAHA with 12 seconds, even if the
    // budget was only 4.
    const Case cases[] = {
        {"only the pool within the budget", {{5.0f, 50.0f, {"CAT", "DOG"}}, {10.0f, 50.0f, {"ZEBRA"}}}, 7, {"CAT", "DOG"}, 5},
        {"a fractional time truncated", {{6.9f, 1.0f, {"SUN"}}}, 7, {"SUN"}, 6},
        {"both fit", {{5.0f, 1.0f, {"CAT"}}, {10.0f, 1.0f, {"ZEBRA"}}}, 10, {"CAT", "ZEBRA"}, -1},
        {"none within the budget", {{5.0f, 1.0f, {"CAT"}}}, 4, {"HAHA"}, 12},
        {"no pools at all", {}, 30, {"HAHA"}, 12},
        {"weights of zero draw nothing", {{5.0f, 0.0f, {"CAT"}}}, 5, {"HAHA"}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->dataConfig = c.pools;
        std::vector<std::string> seen;
        for (int i = 0; i < 40; ++i) {
            const std::string word = game->RandomText(c.maxTime);
            EXPECT_NE(std::find(c.words.begin(), c.words.end(), word), c.words.end()) << word;
            if (c.seconds >= 0) EXPECT_EQ(game->timeLimit, c.seconds);
            else EXPECT_EQ(game->timeLimit, word == "CAT" ? 5 : 10);
            // Collects distinct words, so the size check after the loop also catches a word that
            // never comes up. With two equally likely words, 40 draws miss one of them with a
            // chance of about 2 in 10^12.
            if (std::find(seen.begin(), seen.end(), word) == seen.end()) seen.push_back(word);
        }
        EXPECT_EQ(seen.size(), c.words.size()) << "every allowed word comes up in 40 draws";
    }
}

TEST_F(TextGameTest, PlayShowsASlotAndAButtonPerLetterAndRunsTheTimer) {
    struct Case {
        const char* word;
        std::string shown;  // the word played
        std::string letters;
    };
    // The space in "A B" takes neither a slot nor a button, so that word plays as two letters.
    const Case cases[] = {
        {"A B", "AB", "AB"},
        {"CAT", "CAT", "ACT"},
        {"LONGERWORD", "LONGER", "EGLNOR"},  // cut to the six slots
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Only(c.word, 5.0f);
        game->Play(7);
        EXPECT_TRUE(game->isOpen());
        EXPECT_EQ(game->word, c.shown);
        EXPECT_EQ(game->letterIndex, 0);
        for (int i = 0; i < kSlots; ++i) {
            const bool used = i < static_cast<int>(c.shown.size());
            EXPECT_EQ(Shown(i), used) << i;
            // Checked for unused slots as well: a fresh word starts with every cover on, whether
            // or not its slot is shown.
            EXPECT_TRUE(Covered(i)) << i;
        }
        EXPECT_EQ(ShownButtons(), static_cast<int>(c.shown.size()));
        EXPECT_EQ(Letters(), c.letters);
        EXPECT_TRUE(timer->isRunning());
        // No frame has run since Play, so the countdown still reads the pool's full 5 seconds, not
        // the budget of 7.
        EXPECT_EQ(timer->GetTime(), 5);
        game->Close();
    }
}

TEST_F(TextGameTest, SlotsShowTheirLettersSpritesAtTheFirstSpritesAspect) {
    // A sprite belongs to a letter by the part of its name before the underscore, so A collects
    // two pictures and B one. The question mark goes by the name 1QUESTION, and C has no picture
    // at all.
    game->missingAlphaBet = {Letter("A_0", 40, 80), Letter("A_1", 40, 80), Letter("B_0", 120, 80),
                             Letter("1QUESTION_0", 20, 80)};
    Only("AB?C");
    game->Play(5);
    const auto slot = [&](int i) { return game->missingTextList[static_cast<std::size_t>(i)].get(); };
    EXPECT_EQ(slot(0)->spriteList.size(), 2u);
    // The slot is 80 high and starts 50 wide. Keeping the sprite's 40 by 80 shape gives a width of
    // 80 * 40 / 80 = 40, and the 120 by 80 sprite of B widens its slot to 120.
    EXPECT_FLOAT_EQ(slot(0)->GetComponent<engine::RectTransform>()->sizeDelta.x, 40.0f);
    ASSERT_EQ(slot(1)->spriteList.size(), 1u);
    EXPECT_EQ(slot(1)->spriteList[0]->name, "B_0");
    EXPECT_FLOAT_EQ(slot(1)->GetComponent<engine::RectTransform>()->sizeDelta.x, 120.0f);
    ASSERT_EQ(slot(2)->spriteList.size(), 1u);
    EXPECT_EQ(slot(2)->spriteList[0]->name, "1QUESTION_0");
    EXPECT_TRUE(Shown(3)) << "a letter without sprites still has its slot";
    EXPECT_TRUE(slot(3)->spriteList.empty());
}

TEST_F(TextGameTest, LettersInOrderCompleteTheWordOnceAndTheTimerNoLongerCounts) {
    Only("BANANA", 2.0f);
    game->Play(5);
    // Repeated letters: any of the identical buttons serves each occurrence.
    for (int i = 0; i < 6; ++i) {
        // The A at indices 1, 3 and 5 is found on a different button each time, because the ones
        // already tapped are hidden.
        engine::Text* button = ButtonOf(game->word[static_cast<std::size_t>(i)]);
        ASSERT_NE(button, nullptr) << i;
        game->OnLetterTapped(button);
        EXPECT_FALSE(button->gameObject()->activeSelf());
        // These checks also run after the sixth tap, when the game has already closed, so closing
        // must leave the covers off and letterIndex at 6.
        EXPECT_FALSE(Covered(i));
        EXPECT_EQ(game->letterIndex, i + 1);
    }
    EXPECT_EQ(right, 6);
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(game->isOpen());
    // Twice the 2 second limit, so a countdown still running after completion would have expired
    // by now.
    RunFor(4.0);
    EXPECT_EQ(outOfTime, 0) << "no timeout after the word is complete";
    EXPECT_EQ(closed, 1);
}

TEST_F(TextGameTest, ALetterOutOfOrderEndsTheWordAsWrong) {
    Only("CAT");
    game->Play(5);
    game->OnLetterTapped(ButtonOf('C'));
    // After C the game expects A. One wrong letter ends the word at once, with no second try.
    game->OnLetterTapped(ButtonOf('T'));  // in the word, but not next
    EXPECT_EQ(right, 1);
    EXPECT_EQ(wrong, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(game->isOpen());
    EXPECT_FALSE(timer->isRunning());
    // Taken by index, since a lookup by letter could return null. The tap must raise neither
    // count, so the sum stays at one right and one wrong.
    game->OnLetterTapped(Button(0));
    EXPECT_EQ(wrong + right, 2) << "taps after closing do nothing";
}

TEST_F(TextGameTest, TheTimerRunningOutClosesTheGameOnce) {
    Only("CAT", 1.0f);
    game->Play(3);
    // Three times the 1 second limit, which gives a repeated timeout or a second close the time to
    // show up in the counts.
    RunFor(3.0);
    EXPECT_EQ(outOfTime, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(game->isOpen());
    // A new word after a closed one gets its own full timer.
    game->Play(3);
    // Half of the new limit. Had the expired countdown carried over, the game would be closed
    // again by now.
    RunFor(0.5);
    EXPECT_TRUE(game->isOpen());
    EXPECT_EQ(outOfTime, 1);
}

TEST_F(TextGameTest, TapsAndClicksReachTheLetterButtons) {
    Only("AB");
    game->Play(5);
    // Buttons are bands down the screen: band i is centred at y = (i + 0.5) / 6 from the top.
    const float height = static_cast<float>(engine::Screen::height());
    const float width = static_cast<float>(engine::Screen::width());
    // Screen y grows upwards here, so button 0 is tapped at 1 - 0.5 / 6, about 0.92 of the height,
    // and button 1 at 0.75. Choosing between two bands is enough because AB uses only the first
    // two buttons, in either order.
    const auto at = [&](engine::Text* button) {
        const int i = button == Button(0) ? 0 : 1;
        return engine::Vector2{width * 0.5f, height * (1.0f - (i + 0.5f) / kSlots)};
    };
    const double now = engine::Time::unscaledTime();
    // Press and release are stamped just after the current unscaled time, in that order, and the
    // frames that follow have to deliver them.
    engine::Input::InjectTap(1, at(ButtonOf('A')), now + 0.001, now + 0.002);
    Frames(2);
    EXPECT_EQ(game->letterIndex, 1) << "a touch on the right letter";
    // A host without touch reads the mouse.
    engine::Input::SetTouchSupported(false);
    const double later = engine::Time::unscaledTime();
    engine::Input::InjectClick(0, at(ButtonOf('B')), later + 0.001, later + 0.002);
    Frames(2);
    EXPECT_EQ(complete, 1) << "a mouse click on the next letter";
}

TEST_F(TextGameTest, TheStagesAnimationEventOpensTheGameWithItsBudget) {
    Only("CAT", 5.0f);
    auto* tool = GameObject::Create("tool")->AddComponent<AnimationTool>();
    // The tool is given no reference to the game and has to find it itself. A budget of 4 is below
    // the 5 second pool, so the fallback word is played; 5 equals the pool's time and lets CAT
    // through.
    tool->ShowTextGameController(4);
    EXPECT_TRUE(game->isOpen());
    EXPECT_EQ(game->word, "HAHA") << "a budget under every pool";
    game->Close();
    tool->ShowTextGameController(5);
    EXPECT_TRUE(game->isOpen());
    EXPECT_EQ(game->word, "CAT");
}

TEST(TextGamePools, ReadFromJsonAndBadTextGivesNone) {
    std::string error;
    // Bad entries are dropped without an error: the number 3 leaves its list and the string "junk"
    // leaves the pools. An object without listText still counts as a pool, with no words.
    const auto pools = ReadTextGamePools(
        R"([{"time": 5, "percent": 2.5, "listText": ["CAT", 3, "DOG"]}, "junk", {"time": 10}])", &error);
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_FLOAT_EQ(pools[0].time, 5.0f);
    EXPECT_FLOAT_EQ(pools[0].percent, 2.5f);
    EXPECT_EQ(pools[0].listText, (std::vector<std::string>{"CAT", "DOG"}));
    EXPECT_TRUE(pools[1].listText.empty());
    EXPECT_TRUE(error.empty());
    // An object at the top level, where an array is expected, is refused like text that does not
    // parse: no pools, and a message saying why.
    for (const char* bad : {"{\"time\": 5}", "not json", ""}) {
        std::string why;
        EXPECT_TRUE(ReadTextGamePools(bad, &why).empty()) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}
