// World position, rotation and scale are kept between reads and composed again only after a
// change. Every test first reads the world values of the whole hierarchy, so that each of them
// is held, and then checks that a change above or at a transform shows in what it reads next.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"
#include "support/SmallStack.h"

using namespace engine;

namespace {

class TransformTest : public testsupport::EngineTest {};

constexpr float kTolerance = 1e-4f;

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The world values composed afresh from the local values of the chain up to the root.
Pose ComposedFromLocals(const Transform* t) {
    if (!t->parent()) return {t->localPosition(), t->localRotation(), t->localScale()};
    const Pose p = ComposedFromLocals(t->parent());
    return {p.position + p.rotation * Vector3::Scale(p.scale, t->localPosition()), p.rotation * t->localRotation(),
            Vector3::Scale(p.scale, t->localScale())};
}

void ReadAll(const std::vector<Transform*>& transforms) {
    for (const Transform* t : transforms) {
        (void)t->position();
        (void)t->rotation();
        (void)t->lossyScale();
    }
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual << " vs " << expected;
}

void ExpectNear(Quaternion actual, Quaternion expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
    EXPECT_NEAR(actual.w, expected.w, kTolerance);
}

// What every transform reads equals the composition of the local values as they stand.
void ExpectComposedFromLocals(const std::vector<Transform*>& transforms) {
    for (const Transform* t : transforms) {
        SCOPED_TRACE(t->gameObject()->name());
        const Pose fresh = ComposedFromLocals(t);
        ExpectNear(t->position(), fresh.position);
        ExpectNear(t->rotation(), fresh.rotation);
        ExpectNear(t->lossyScale(), fresh.scale);
    }
}

Transform* Make(const std::string& name, Transform* parent, Vector3 localPosition) {
    Transform* t = GameObject::Create(name)->transform();
    if (parent) t->SetParent(parent, false);
    t->setLocalPosition(localPosition);
    return t;
}

// root (10, 0) > mid (0, 5) > leaf (1, 0) and leaf2 (0, 1).
struct Chain {
    Transform* root = Make("root", nullptr, {10, 0, 0});
    Transform* mid = Make("mid", root, {0, 5, 0});
    Transform* leaf = Make("leaf", mid, {1, 0, 0});
    Transform* leaf2 = Make("leaf2", mid, {0, 1, 0});
    std::vector<Transform*> all() const { return {root, mid, leaf, leaf2}; }
};

struct ChangeCase {
    const char* name;
    std::function<void(Chain&)> change;
    Vector3 leafPosition;
    Vector3 leafScale;
};

TEST_F(TransformTest, AChangeAboveOrAtATransformShowsInItsNextRead) {
    const std::vector<ChangeCase> cases = {
        {"root local position", [](Chain& c) { c.root->setLocalPosition({20, 0, 0}); }, {21, 5, 0}, {1, 1, 1}},
        {"root world position", [](Chain& c) { c.root->setPosition({20, 0, 0}); }, {21, 5, 0}, {1, 1, 1}},
        {"root translated", [](Chain& c) { c.root->Translate({0, -3, 0}); }, {11, 2, 0}, {1, 1, 1}},
        {"root local scale", [](Chain& c) { c.root->setLocalScale({2, 2, 1}); }, {12, 10, 0}, {2, 2, 1}},
        {"root local rotation", [](Chain& c) { c.root->setLocalEulerAngles({0, 0, 180}); }, {9, -5, 0}, {1, 1, 1}},
        {"mid local rotation", [](Chain& c) { c.mid->setLocalRotation(Quaternion::Euler(0, 0, 90)); }, {10, 6, 0},
         {1, 1, 1}},
        {"mid world rotation", [](Chain& c) { c.mid->setEulerAngles({0, 0, 90}); }, {10, 6, 0}, {1, 1, 1}},
        {"mid world position", [](Chain& c) { c.mid->setPosition({0, 0, 0}); }, {1, 0, 0}, {1, 1, 1}},
        {"leaf local position", [](Chain& c) { c.leaf->setLocalPosition({0, 0, 2}); }, {10, 5, 2}, {1, 1, 1}},
        {"leaf world position", [](Chain& c) { c.leaf->setPosition({-4, 3, 0}); }, {-4, 3, 0}, {1, 1, 1}},
        {"leaf local scale", [](Chain& c) { c.leaf->setLocalScale({3, 1, 1}); }, {11, 5, 0}, {3, 1, 1}},
    };
    for (const ChangeCase& test : cases) {
        SCOPED_TRACE(test.name);
        Chain chain;
        ReadAll(chain.all());
        ExpectNear(chain.leaf->position(), {11, 5, 0});
        test.change(chain);
        ExpectNear(chain.leaf->position(), test.leafPosition);
        ExpectNear(chain.leaf->lossyScale(), test.leafScale);
        ExpectComposedFromLocals(chain.all());
        // A second change after a read shows too.
        chain.root->Translate({0, 0, 7});
        ExpectNear(chain.leaf->position(), test.leafPosition + Vector3{0, 0, 7});
        ExpectComposedFromLocals(chain.all());
        Object::DestroyImmediate(chain.root->gameObject());
    }
}

TEST_F(TransformTest, ReadsThroughPointsAndRotationsFollowTheParent) {
    Chain chain;
    ReadAll(chain.all());
    ExpectNear(chain.mid->TransformPoint({1, 1, 0}), {11, 6, 0});
    ExpectNear(chain.mid->InverseTransformPoint({11, 6, 0}), {1, 1, 0});
    chain.root->setLocalEulerAngles({0, 0, 90});
    chain.root->setLocalScale({2, 2, 2});
    // mid at (10, 0) + R90 (0, 10) = (0, 0); a point (1, 1) of mid lies at (0, 0) + R90 (2, 2).
    ExpectNear(chain.mid->TransformPoint({1, 1, 0}), {-2, 2, 0});
    ExpectNear(chain.mid->InverseTransformPoint({-2, 2, 0}), {1, 1, 0});
    ExpectNear(chain.leaf->eulerAngles(), {0, 0, 90});
    ExpectComposedFromLocals(chain.all());
}

TEST_F(TransformTest, AReparentedSubtreeFollowsItsNewParentOnly) {
    Transform* a = Make("a", nullptr, {100, 0, 0});
    Transform* b = Make("b", nullptr, {0, 100, 0});
    b->setLocalScale({2, 2, 2});
    Transform* child = Make("child", a, {1, 1, 0});
    Transform* grandchild = Make("grandchild", child, {0, 1, 0});
    const std::vector<Transform*> all{a, b, child, grandchild};
    ReadAll(all);
    ExpectNear(grandchild->position(), {101, 2, 0});

    // Keeping the local values: the new parent's place and scale apply.
    child->SetParent(b, false);
    ExpectNear(child->position(), {2, 102, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    ExpectNear(grandchild->position(), {2, 104, 0});
    a->Translate({50, 0, 0});
    ExpectNear(grandchild->position(), {2, 104, 0});
    b->Translate({0, 100, 0});
    ExpectNear(grandchild->position(), {2, 204, 0});
    ExpectComposedFromLocals(all);

    // Keeping the world values: nothing moves until the new parent does.
    child->SetParent(a, true);
    ExpectNear(child->position(), {2, 202, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    ExpectNear(grandchild->position(), {2, 204, 0});
    b->Translate({0, 100, 0});
    ExpectNear(grandchild->position(), {2, 204, 0});
    a->Translate({5, 0, 0});
    ExpectNear(grandchild->position(), {7, 204, 0});
    ExpectComposedFromLocals(all);

    // Out of the hierarchy, keeping the world values.
    child->SetParent(nullptr, true);
    ExpectNear(child->localPosition(), {7, 202, 0});
    a->Translate({5, 0, 0});
    ExpectNear(grandchild->position(), {7, 204, 0});
    ExpectComposedFromLocals(all);
}

TEST_F(TransformTest, ARefusedReparentChangesNothing) {
    Chain chain;
    ReadAll(chain.all());
    chain.root->SetParent(chain.leaf, false);
    EXPECT_EQ(chain.root->parent(), nullptr);
    ExpectNear(chain.leaf->position(), {11, 5, 0});
    ExpectComposedFromLocals(chain.all());
}

TEST_F(TransformTest, ADeepChainIsComposedAndMarkedWithoutRecursion) {
    // Each link one unit to the right of its parent.
    constexpr int kDepth = 5000;
    std::vector<Transform*> chain;
    chain.push_back(Make("link0", nullptr, {0, 0, 0}));
    for (int i = 1; i < kDepth; ++i) chain.push_back(Make("link" + std::to_string(i), chain.back(), {1, 0, 0}));
    Transform* leaf = chain.back();
    const int middle = kDepth / 2;
    // On a small stack: reads and changes whose recursion grew with the depth would overflow.
    testsupport::RunWithSmallStack([&] {
        EXPECT_EQ(leaf->position(), (Vector3{kDepth - 1, 0, 0}));
        ReadAll(chain);

        chain.front()->setLocalPosition({5, 0, 0});
        EXPECT_EQ(leaf->position(), (Vector3{kDepth + 4, 0, 0}));
        // Turned a quarter at the middle link: the links below it go up from there.
        chain[middle]->setLocalEulerAngles({0, 0, 90});
        ExpectNear(chain[middle]->position(), {5.0f + middle, 0, 0});
        ExpectNear(chain[middle - 1]->position(), {4.0f + middle, 0, 0});
        ExpectNear(leaf->position(), {5.0f + middle, static_cast<float>(kDepth - 1 - middle), 0}, 0.05f);
        // Only the upper half read since: a change at the root still reaches the leaf.
        ReadAll(std::vector<Transform*>(chain.begin(), chain.begin() + middle));
        chain.front()->Translate({0, 10, 0});
        ExpectNear(leaf->position(), {5.0f + middle, static_cast<float>(kDepth + 9 - middle), 0}, 0.05f);
    });
}

// Records what its transform reads while its object is destroyed.
class ReadsPositionOnDestroy : public Component {
public:
    Vector3* seen = nullptr;
    void OnDestroy() override { *seen = transform()->position(); }
};

TEST_F(TransformTest, DestroyingAParentDetachesItsTreeAndSparesItsSiblings) {
    Transform* top = Make("top", nullptr, {100, 0, 0});
    Transform* doomed = Make("doomed", top, {10, 0, 0});
    Transform* inDoomed = Make("inDoomed", doomed, {1, 0, 0});
    Transform* sibling = Make("sibling", top, {0, 1, 0});
    Vector3 seen{-1, -1, -1};
    inDoomed->gameObject()->AddComponent<ReadsPositionOnDestroy>()->seen = &seen;
    ReadAll({top, doomed, inDoomed, sibling});
    ExpectNear(inDoomed->position(), {111, 0, 0});

    Object::Destroy(doomed->gameObject());
    Frames(1);
    // The destroyed tree left its parent before its objects heard of it.
    ExpectNear(seen, {11, 0, 0});
    EXPECT_EQ(top->childCount(), 1);
    top->Translate({0, 5, 0});
    ExpectNear(sibling->position(), {100, 6, 0});
    ExpectComposedFromLocals({top, sibling});
}

TEST_F(TransformTest, AnInstantiatedCopyReadsItsOwnPlace) {
    Transform* original = Make("original", nullptr, {3, 0, 0});
    Transform* part = Make("part", original, {0, 2, 0});
    Transform* holder = Make("holder", nullptr, {0, 0, 40});
    ReadAll({original, part, holder});
    GameObject* copy = Instantiate(original->gameObject(), holder);
    Transform* copiedPart = copy->transform()->GetChild(0);
    ASSERT_NE(copiedPart, nullptr);
    ExpectNear(copiedPart->position(), {3, 2, 40});
    holder->Translate({1, 0, 0});
    ExpectNear(copiedPart->position(), {4, 2, 40});
    ExpectNear(part->position(), {3, 2, 0});
}

// Rotating a point by the identity takes a short way; it must give the full product's result bit
// for bit (its zeros positive), whichever signs the identity's zeros and the point's values carry.
TEST(QuaternionRotationTest, TheIdentityRotatesAPointAsTheFullProductDoes) {
    const float values[] = {0.0f, -0.0f, 1.5f, -2.25f, 1e-40f, -1e-40f, 3e38f, -7.0f, 1e-7f};
    const float zeros[] = {0.0f, -0.0f};
    int compared = 0;
    for (float qx : zeros)
        for (float qy : zeros)
            for (float qz : zeros) {
                const Quaternion identity{qx, qy, qz, 1};
                for (float a : values)
                    for (float b : values)
                        for (float c : values) {
                            const Quaternion full = identity * Quaternion{a, b, c, 0} * identity.Inverse();
                            const Vector3 rotated = identity * Vector3{a, b, c};
                            const float expected[] = {full.x, full.y, full.z};
                            const float actual[] = {rotated.x, rotated.y, rotated.z};
                            EXPECT_EQ(std::memcmp(expected, actual, sizeof actual), 0)
                                << "(" << a << ", " << b << ", " << c << ") by (" << qx << ", " << qy << ", " << qz
                                << ", 1): " << rotated << " vs " << Vector3{full.x, full.y, full.z};
                            ++compared;
                        }
            }
    EXPECT_EQ(compared, 8 * 9 * 9 * 9);
    // A rotation still rotates: a quarter turn about z takes x to y.
    const Vector3 turned = Quaternion::Euler(0, 0, 90) * Vector3{1, 0, 0};
    EXPECT_NEAR(turned.x, 0.0f, kTolerance);
    EXPECT_NEAR(turned.y, 1.0f, kTolerance);
}

}  // namespace
