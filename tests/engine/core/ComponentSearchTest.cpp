// Finding components by type: by a base class, by an interface beside Component, by the exact
// class, in object order; the answers stay right when one dynamic type is asked about as many
// different types, in either order; the world's structure count that lets a search be kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/scene/Prefab.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ComponentSearchTest : public testsupport::EngineTest {};

class Shape : public Component {};
class Square : public Shape {};
class Tile : public Square {};
class Sounding {
public:
    virtual ~Sounding() = default;
    virtual int pitch() const = 0;
};
class Bell : public Component, public Sounding {
public:
    int pitch() const override { return 7; }
};
class BellTile : public Tile, public Sounding {
public:
    int pitch() const override { return 3; }
};

TEST_F(ComponentSearchTest, EachTypeFindsWhatIsOfItAndNothingElse) {
    GameObject* go = GameObject::Create("mixed");
    Bell* bell = go->AddComponent<Bell>();
    Square* square = go->AddComponent<Square>();
    BellTile* bellTile = go->AddComponent<BellTile>();
    // The same dynamic types asked about as one type after another, misses before hits and
    // hits before misses.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(go->GetComponent<Tile>(), bellTile);
        EXPECT_EQ(go->GetComponents<Shape>(), (std::vector<Shape*>{square, bellTile}));
        EXPECT_EQ(go->GetComponents<Square>(), (std::vector<Square*>{square, bellTile}));
        EXPECT_EQ(go->GetComponents<Sounding>(), (std::vector<Sounding*>{bell, bellTile}));
        EXPECT_EQ(go->GetComponent<Sounding>()->pitch(), 7);
        EXPECT_EQ(go->GetComponents<Sounding>().back()->pitch(), 3);
        EXPECT_EQ(go->GetComponent<BellTile>(), bellTile);
        EXPECT_EQ(go->GetComponent<Bell>(), bell);
        EXPECT_EQ(go->GetComponent<Camera>(), nullptr);
        EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
        EXPECT_EQ(go->GetComponents<Component>().size(), 4u);
    }
    Object::Destroy(bell);
    Frames(1);
    EXPECT_EQ(go->GetComponents<Sounding>(), (std::vector<Sounding*>{bellTile}));
}

template <int N>
class Numbered : public Component {};

// Numbered<N> is the object's (N + 1)th component, after its Transform.
template <int N>
void ExpectNumberedFindsItself(const GameObject* go) {
    EXPECT_EQ(go->GetComponents<Numbered<N>>().size(), 1u) << N;
    EXPECT_EQ(go->GetComponent<Numbered<N>>(), go->components()[N + 1].get()) << N;
}

template <int... N>
void ExpectEachNumberedFindsItself(GameObject* go, std::integer_sequence<int, N...>) {
    (go->AddComponent<Numbered<N>>(), ...);
    // Far more pairs of a dynamic type and an asked type than the searches keep answers for:
    // many share an entry and take turns.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        (ExpectNumberedFindsItself<N>(go), ...);
    }
}

TEST_F(ComponentSearchTest, ManyTypesOnOneObjectAreEachFoundOnce) {
    ExpectEachNumberedFindsItself(GameObject::Create("numbers"), std::make_integer_sequence<int, 300>{});
}

TEST_F(ComponentSearchTest, FindingTheFirstAcceptedFollowsObjectOrder) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    Tile* aTile = a->AddComponent<Tile>();
    Tile* bFirst = b->AddComponent<Tile>();
    Tile* bSecond = b->AddComponent<Tile>();
    Tile* cTile = c->AddComponent<Tile>();
    auto notIn = [](const Tile* skipped) { return [skipped](const Tile& t) { return &t != skipped; }; };
    EXPECT_EQ(World::Get().FindObjectOfType<Tile>([](const Tile&) { return true; }), aTile);
    EXPECT_EQ(World::Get().FindObjectOfType<Tile>(notIn(aTile)), bFirst);
    EXPECT_EQ(World::Get().FindObjectOfType<Tile>([&](const Tile& t) { return &t == bSecond; }), bSecond);
    EXPECT_EQ(World::Get().FindObjectOfType<Tile>([](const Tile&) { return false; }), nullptr);
    // Inactive objects only when asked for.
    a->SetActive(false);
    b->SetActive(false);
    EXPECT_EQ(World::Get().FindObjectOfType<Tile>([](const Tile&) { return true; }), cTile);
    EXPECT_EQ(World::Get().FindObjectOfType<Tile>([](const Tile&) { return true; }, true), aTile);
}

TEST_F(ComponentSearchTest, TheMainCameraIsTheFirstEnabledOneOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = GameObject::Create("first")->AddComponent<Camera>();
    Camera* second = GameObject::Create("second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->setEnabled(true);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    second->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace

// A search that takes inactive objects may be kept while the world's structure count stands:
// the count moves with every change that alters what the search finds (the change made, a
// deferred destruction once it is carried out) and stands through the changes that do not.
TEST_F(ComponentSearchTest, TheStructureCountMovesExactlyWhenAnInactiveSearchCanChange) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Tile>();
    GameObject* b = GameObject::Create("b");
    Tile* bTile = b->AddComponent<Tile>();
    Square* bSquare = b->AddComponent<Square>();
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<Tile>();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool moves;
    };
    const std::vector<Step> steps = {
        {"an object hidden", [&] { a->SetActive(false); }, false},
        {"a component disabled", [&] { bTile->setEnabled(false); }, false},
        {"a frame run", [&] { Frames(1); }, false},
        {"an object shown again", [&] { a->SetActive(true); }, false},
        {"an object created", [&] { GameObject::Create("empty"); }, true},
        {"a component added", [&] { a->AddComponent<Bell>(); }, true},
        {"a component destroyed at once", [&] { Object::DestroyImmediate(bSquare); }, true},
        {"an object's destruction asked for", [&] { Object::Destroy(doomed); }, false},
        {"the asked destruction carried out", [&] { Frames(1); }, true},
        {"an object copied", [&] { Instantiate(b); }, true},
    };
    std::vector<Shape*> found = World::Get().FindObjectsOfType<Shape>(true);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::uint64_t before = World::Get().structureChanges();
        step.act();
        const std::vector<Shape*> now = World::Get().FindObjectsOfType<Shape>(true);
        EXPECT_EQ(World::Get().structureChanges() != before, step.moves);
        if (!step.moves) {
            EXPECT_EQ(now, found);
        }
        found = now;
    }
    EXPECT_EQ(found.size(), 3u);  // a's tile, b's tile and its copy; the square and the doomed tile gone
}
