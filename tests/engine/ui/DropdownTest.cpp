// The drop-down list: its options and clamped selection, a tap opening the list of rows, a row
// picking its option and closing the list, and a tap outside closing it unchanged.
#include "engine/ui/Dropdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class DropdownTest : public testsupport::EngineTest {
protected:
    // A 200 x 50 drop-down at the screen centre (270, 480) with a caption.
    Dropdown* Make() {
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        auto* go = GameObject::Create("Dropdown");
        go->transform()->SetParent(canvas->transform(), false);
        go->AddComponent<RectTransform>()->sizeDelta = {200, 50};
        go->AddComponent<Image>();
        auto* dropdown = go->AddComponent<Dropdown>();
        auto* caption = GameObject::Create("Caption");
        caption->transform()->SetParent(go->transform(), false);
        caption->AddComponent<RectTransform>();
        dropdown->captionText = caption->AddComponent<Text>();
        Frames(1);
        return dropdown;
    }
    void Tap(Vector2 at) {
        const double now = Time::unscaledTime();
        Input::InjectTap(0, at, now + 0.01, now + 0.05);
        Frames(6);
    }
};

TEST_F(DropdownTest, TheSelectionIsClampedToTheOptionsAndShownInTheCaption) {
    Dropdown* d = Make();
    EXPECT_EQ(d->value(), -1);
    std::vector<int> changes;
    d->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
    d->AddOptions({"Others", "Bug", "NewFeature"});
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(d->captionText->text, "Others");
    d->setValue(7);
    EXPECT_EQ(d->value(), 2);
    d->setValue(-4);
    d->setValue(0);  // no change: not raised
    d->SetValueWithoutNotify(1);
    EXPECT_EQ(d->captionText->text, "Bug");
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    d->ClearOptions();
    EXPECT_EQ(d->value(), -1);
    EXPECT_EQ(d->captionText->text, "");
}

TEST_F(DropdownTest, ATapOpensTheListARowPicksItsOptionAndATapOutsideClosesUnchanged) {
    Dropdown* d = Make();
    d->AddOptions({"Others", "Bug", "NewFeature"});
    int changed = -1;
    d->onValueChanged.AddListener([&](int v) { changed = v; });
    Tap({270, 480});
    ASSERT_TRUE(d->IsExpanded());
    ASSERT_EQ(d->Rows().size(), 3u);
    // Rows of 44 under the control: the second one's middle is 25 + 44 + 22 below its centre.
    Tap({270, 480 - 25 - 44 - 22});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(d->captionText->text, "Bug");

    Tap({270, 480});
    ASSERT_TRUE(d->IsExpanded());
    Tap({40, 900});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(d->value(), 1);

    // A hidden control closes its list.
    Tap({270, 480});
    ASSERT_TRUE(d->IsExpanded());
    d->gameObject()->SetActive(false);
    EXPECT_FALSE(d->IsExpanded());
}

}  // namespace
