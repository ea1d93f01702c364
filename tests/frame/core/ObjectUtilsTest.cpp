/*
 * Builds small scenes by hand and checks the static helpers that search, place, scale, fill and
 * destroy scene objects, along with a few for audio output, textures and animators. Tests mostly
 * make objects with GameObject::Create and Child, call one helper, then read the result back from
 * the transform or component. Frames are stepped where the outcome comes later, as with destroyed
 * children and the image-loading coroutine. The audio device list and UIUtils::fadeLoadingOverlay
 * are static state, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/core/World.h"
#include "frame/core/GameUtils.h"
#include "frame/core/TransformFinder.h"
#include "frame/ui/UIUtils.h"
#include "support/EngineFixture.h"
#include "support/SceneObjects.h"

using namespace engine;

namespace {
// Empty on purpose: it marks an object, so a test can tell a copied template from a blank object
// and can pick objects by component type.
class Cell : public Component {};
class ObjectUtilsTest : public testsupport::EngineTest {};

using testsupport::Child;
}  // namespace

TEST_F(ObjectUtilsTest, FindDeepChildSearchesDepthFirstIgnoringCaseAndSpaces) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = Child(root, "a");
    GameObject* target = Child(a, "  Body ");
    // This one sits a level higher than "  Body ", so a breadth-first search would return it.
    // Expecting the deeper object pins the visiting order: a, "  Body ", then body.
    Child(root, "body");
    EXPECT_EQ(TransformFinder::FindDeepChild(root->transform(), "BODY"), target->transform())
        << "a's child comes before root's later child";
    EXPECT_EQ(TransformFinder::FindDeepChild(root->transform(), "none"), nullptr);
}

TEST_F(ObjectUtilsTest, FindOrCreateReusesOrCopiesTheTemplate) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* existing = Child(parent, "Lane");
    EXPECT_EQ(TransformFinder::FindOrCreate("Lane", parent->transform()), existing);
    GameObject* templ = GameObject::Create("template");
    // The component exists only on the template, so finding it on "Other" proves a copy and not a
    // blank object with the right name.
    templ->AddComponent<Cell>();
    GameObject* made = TransformFinder::FindOrCreate("Other", parent->transform(), templ);
    EXPECT_EQ(made->name(), "Other");
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    EXPECT_NE(made->GetComponent<Cell>(), nullptr);
    // With no parent given, the name is looked up among top-level objects. The copy made above was
    // renamed and hangs under parent, so the template itself must come back.
    EXPECT_EQ(TransformFinder::FindOrCreate("template"), templ) << "top-level lookup";
}

TEST_F(ObjectUtilsTest, PlaceUnderUsesAnchorsForUiObjects) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* ui = GameObject::Create("ui");
    auto* rt = ui->AddComponent<RectTransform>();
    // Stretched anchors and a non-zero size delta are set first, to show that placing resets the
    // size delta: 30 x 40 must become 0 x 0.
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {30, 40};
    UIUtils::PlaceUnder(ui, {5, 6, 0}, {2, 2, 2}, parent->transform());
    EXPECT_EQ(rt->anchoredPosition(), Vector2(5, 6));
    EXPECT_EQ(rt->sizeDelta, Vector2(0, 0));
    EXPECT_EQ(ui->transform()->localScale(), Vector3(2, 2, 2));
    // Without a RectTransform there is no anchored position, so the same {5, 6, 0} has to land in
    // the local position.
    GameObject* plain = GameObject::Create("plain");
    UIUtils::PlaceUnder(plain, {5, 6, 0}, {1, 1, 1}, parent->transform());
    EXPECT_EQ(plain->transform()->localPosition(), Vector3(5, 6, 0));
}

TEST_F(ObjectUtilsTest, FitImageHeightKeepsWidthAndMatchesTheSprite) {
    GameObject* go = GameObject::Create("img");
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = {200, 10};
    auto* img = go->AddComponent<Image>();
    UIUtils::FitImageHeightToSprite(img);
    EXPECT_EQ(rt->sizeDelta, Vector2(200, 10)) << "no sprite: nothing changes";
    // The sprite is 100 wide and 50 high, so at the kept width of 200 the height becomes 200 * 50
    // / 100 = 100, in place of the old 10.
    img->sprite = Sprite::Create(nullptr, {0, 0, 100, 50});
    UIUtils::FitImageHeightToSprite(img);
    EXPECT_EQ(rt->sizeDelta, Vector2(200, 100));
}

TEST_F(ObjectUtilsTest, DestroyComponentObjectsInChildrenSkipsInactiveOnes) {
    GameObject* list = GameObject::Create("list");
    Child(list, "c1")->AddComponent<Cell>();
    GameObject* hidden = Child(list, "c2");
    hidden->AddComponent<Cell>();
    // Switched off before the call, so the search for Cell must pass it by although it carries the
    // component.
    hidden->SetActive(false);
    GameUtils::DestroyComponentObjectsInChildren<Cell>(list);
    // A frame runs before counting, which leaves time for a destruction that is put off to the end
    // of the frame.
    Frames(1);
    EXPECT_EQ(list->transform()->childCount(), 1);
    EXPECT_EQ(list->transform()->GetChild(0)->gameObject(), hidden);
}

TEST_F(ObjectUtilsTest, FitSpriteScaleTakesTheSmallerRatio) {
    auto* r = GameObject::Create("s")->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(nullptr, {0, 0, 200, 100});  // 2 x 1 units
    // The ratios are 4 / 2 = 2 across and 4 / 1 = 4 up. Taking 2 gives a 4 x 2 sprite that stays
    // inside the 4 x 4 box; taking 4 would make it 8 wide. The scale goes to x and y, and z stays
    // 1.
    EXPECT_FLOAT_EQ(GameUtils::FitSpriteScale(r, 4, 4), 2.0f);
    EXPECT_EQ(r->transform()->localScale(), Vector3(2, 2, 1));
}

#include "engine/audio/AudioOutput.h"
#include "frame/audio/AudioDeviceChecker.h"
#include "frame/core/SceneObjectUtils.h"
#include "frame/core/TextureTools.h"

TEST_F(ObjectUtilsTest, FindChildByNameIncludesInactiveAndTheObjectItself) {
    GameObject* root = GameObject::Create("root");
    // Two levels down and switched off below, so the search must go past direct children and must
    // not filter on the active state.
    GameObject* hidden = Child(Child(root, "a"), "needle");
    hidden->SetActive(false);
    EXPECT_EQ(SceneObjectUtils::FindChildByName(root, "needle"), hidden);
    EXPECT_EQ(SceneObjectUtils::FindChildByName(root, "root"), root);
    EXPECT_EQ(SceneObjectUtils::FindChildByName(root, "Needle"), nullptr) << "exact names only";
}

TEST_F(ObjectUtilsTest, FormatCountGroupsDigits) {
    EXPECT_EQ(SceneObjectUtils::FormatCount(0), "0");
    EXPECT_EQ(SceneObjectUtils::FormatCount(999), "999");
    EXPECT_EQ(SceneObjectUtils::FormatCount(1234567), "1,234,567");
    // The sign does not count as a digit: grouping 1000 gives "1,000" and the minus goes in front.
    // 999 above is the largest value without a comma.
    EXPECT_EQ(SceneObjectUtils::FormatCount(-1000), "-1,000");
}

TEST_F(ObjectUtilsTest, BluetoothOutputIsScoOrA2dp) {
    EXPECT_FALSE(AudioDeviceChecker::IsBluetoothAudioConnected());
    // The speaker comes first in the list, so the check has to look past the first device to find
    // the Bluetooth one.
    AudioOutput::SetDevices({{AudioOutput::TYPE_BUILTIN_SPEAKER, "speaker", true},
                             {AudioOutput::TYPE_BLUETOOTH_A2DP, "buds", true}});
    EXPECT_TRUE(AudioDeviceChecker::IsBluetoothAudioConnected());
    AudioOutput::SetDevices({{AudioOutput::TYPE_WIRED_HEADPHONES, "wired", true}});
    EXPECT_FALSE(AudioDeviceChecker::IsBluetoothAudioConnected());
    // The list is held by AudioOutput and not by this test's objects, so it is reset for the tests
    // that run later.
    AudioOutput::Reset();
}

TEST_F(ObjectUtilsTest, CopyToSizeKeepsSourcePixelsAndClearsTheRest) {
    Texture2D src(2, 2);
    // Row 1 falls outside the one-row result. A copy that took this row in place of row 0 would
    // show red at (1, 0) and fail the comparison below.
    src.SetPixel(1, 1, {255, 0, 0, 255});
    auto out = TextureTools::CopyToSize(src, 3, 1);
    ASSERT_EQ(out->width(), 3);
    ASSERT_EQ(out->height(), 1);
    EXPECT_EQ(out->GetPixel(1, 0), src.GetPixel(1, 0));
    // The source is 2 wide, so x = 2 has no source pixel and must be fully transparent: the image
    // is cropped and padded, not scaled.
    EXPECT_EQ(out->GetPixel(2, 0), (Color32{0, 0, 0, 0}));
}

#include "engine/animation/Animator.h"
#include "frame/ui/UIFormat.h"

TEST_F(ObjectUtilsTest, HasAnimatorParameterMatchesExactNames) {
    // A null animator has to give a plain false, so callers may ask before they have one.
    EXPECT_FALSE(UIFormat::HasAnimatorParameter("hit", nullptr));
    auto* anim = GameObject::Create("c")->AddComponent<Animator>();
    anim->AddParameter("hit", AnimatorControllerParameterType::Trigger);
    EXPECT_TRUE(UIFormat::HasAnimatorParameter("hit", anim));
    EXPECT_FALSE(UIFormat::HasAnimatorParameter("Hit", anim));
}

#include "engine/render/Texture.h"
#include "support/LocalHttpServer.h"

TEST_F(ObjectUtilsTest, LoadImageIntoRawImageSetsTextureAndHeightOrFails) {
    Texture2D png(4, 2);
    // Declared before the server because the handler captures it by reference: locals are
    // destroyed in reverse order, so the bytes outlive the server.
    std::string bytes = png.EncodeToPNG();
    testsupport::LocalHttpServer server;
    server.server().Get("/img.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(bytes, "image/png");
    });
    server.Start();
    GameObject* go = GameObject::Create("raw");
    go->AddComponent<RectTransform>()->sizeDelta = {100, 10};
    auto* layout = go->AddComponent<LayoutElement>();
    auto* raw = go->AddComponent<RawImage>();
    int ok = 0, failed = 0;
    std::vector<bool> overlay;
    // Records each show or hide request in order. Of the two loads below only the first passes
    // true as its last argument, so exactly one show and one hide are expected.
    UIUtils::fadeLoadingOverlay = [&](bool show, float) { overlay.push_back(show); };
    raw->StartCoroutine(UIUtils::LoadImageIntoRawImage(raw, server.Url("/img.png"), [&] { ++ok; }, [&] { ++failed; }, true));
    // No handler is registered for this path, so the server answers 404 and the failure callback
    // must run.
    raw->StartCoroutine(UIUtils::LoadImageIntoRawImage(raw, server.Url("/missing.png"), [&] { ++ok; }, [&] { ++failed; }, false));
    // Both loads run side by side and may end in either order, so the wait is on the sum of the
    // two counters and not on one of them.
    ASSERT_TRUE(testsupport::StepFramesUntil([&] { return ok + failed == 2; }));
    // The hook refers to the local vector, so it is cleared before that vector goes out of scope.
    UIUtils::fadeLoadingOverlay = nullptr;
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(failed, 1);
    ASSERT_TRUE(raw->texture);
    EXPECT_EQ(raw->texture->width(), 4);
    // The image is 4 x 2 and the raw image is 100 wide, so the height is 100 * 2 / 4 = 50.
    EXPECT_FLOAT_EQ(layout->preferredHeight, 50.0f);
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
}
