#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/core/World.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_awakeOrder;

class Speed : public Component {
public:
    float speed = 1;
    Ref<Transform> target;
    Ref<Speed> partner;
    int clicks = 0;
    void Awake() override { g_awakeOrder.push_back(name() + (target ? "+target" : "")); }
    void OnClick() { ++clicks; }
    void Add(int n) { clicks += n; }
};

class PrefabTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir assets;
    void SetUp() override {
        EngineTest::SetUp();
        g_awakeOrder.clear();
        static bool registered = false;
        if (!registered) {
            registered = true;
            ComponentRegistry::Register<Speed>("Speed", [](Speed& s, const nlohmann::json& j, PrefabContext& ctx) {
                s.speed = j.value("speed", s.speed);
                if (j.contains("target")) s.target = ctx.Resolve<Transform>(j["target"]);
                if (j.contains("partner")) s.partner = ctx.Resolve<Speed>(j["partner"]);
            });
            Messages::Register<Speed>("OnClick", &Speed::OnClick);
            Messages::Register<Speed, int>("Add", &Speed::Add);
        }
        Application::SetStreamingAssetsPath(assets.path());
        std::filesystem::create_directories(assets / "Prefabs");
        std::ofstream(assets / "Prefabs/Note.prefab") << R"({
          "name": "Note", "position": [1, 2, 0],
          "components": [ { "type": "Speed", "speed": 6.25,
                            "target": { "ref": "Body", "component": "Transform" },
                            "partner": { "ref": "Body", "component": "Speed" } },
                          { "type": "NoSuchType" } ],
          "children": [ { "name": "Body", "active": false, "components": [ { "type": "Speed", "speed": 2 } ] } ] })";
    }
    void TearDown() override {
        Application::SetStreamingAssetsPath("");
        EngineTest::TearDown();
    }
};

}  // namespace

TEST_F(PrefabTest, InstantiateBuildsTheTreeWithResolvedFieldsBeforeAwake) {
    LogCapture log;
    auto prefab = Resources::Load<Prefab>("Prefabs/Note");
    ASSERT_TRUE(prefab);
    GameObject* go = Instantiate(*prefab);
    ASSERT_TRUE(go);
    auto* s = go->GetComponent<Speed>();
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(s->speed, 6.25f);
    EXPECT_EQ(s->target.get(), go->transform()->Find("Body"));
    ASSERT_TRUE(s->partner);
    EXPECT_FLOAT_EQ(s->partner->speed, 2.0f);
    EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 0));
    // The root awoke with its reference already set; the inactive child has not awoken.
    EXPECT_EQ(g_awakeOrder, std::vector<std::string>{"Note+target"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchType"));
}

TEST_F(PrefabTest, CopyingASceneObjectRedirectsInternalReferences) {
    GameObject* go = Instantiate(*Resources::Load<Prefab>("Prefabs/Note"));
    GameObject* copy = Instantiate(go);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Note(Clone)");
    auto* s = copy->GetComponent<Speed>();
    Transform* copyBody = copy->transform()->Find("Body");
    ASSERT_TRUE(copyBody);
    EXPECT_EQ(s->target.get(), copyBody) << "points into the copy, not the original";
    EXPECT_EQ(s->partner.get(), copyBody->gameObject()->GetComponent<Speed>());
    EXPECT_FALSE(copyBody->gameObject()->activeSelf());
}

TEST_F(PrefabTest, MissingResourceIsEmptyWithALogLine) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<Prefab>("Prefabs/Missing"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("../../etc/passwd"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(PrefabTest, ResourcePathsResolveInsideTheAssetsFolderOnly) {
    std::filesystem::create_directories(assets / "Prefabs/Dir.prefab");
    std::ofstream(assets / "..Dots.prefab") << "{}";
    std::ofstream(assets / "Prefabs/..Note.prefab") << "{}";
    const std::string root = assets.path();
    const std::vector<std::string> exts = {".prefab"};
    struct Case {
        std::string path;
        std::string file;  // "" when refused or absent
    };
    const Case cases[] = {
        {"Prefabs/Note", root + "/Prefabs/Note.prefab"},
        {"Prefabs//Note", root + "/Prefabs//Note.prefab"},
        {"./Prefabs/Note", root + "/./Prefabs/Note.prefab"},
        {"..Dots", root + "/..Dots.prefab"},
        {"Prefabs/..Note", root + "/Prefabs/..Note.prefab"},
        {"Prefabs/../Prefabs/Note", ""},
        {"../" + std::filesystem::path(root).filename().string() + "/Prefabs/Note", ""},
        {"Prefabs/Note/..", ""},
        {"..", ""},
        {"/Prefabs/Note", ""},
        {"", ""},
        {"Prefabs/Dir", ""},  // a folder, not a file
        {"Prefabs/Missing", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Resources::ResolveFile(c.path, exts), c.file) << c.path;
    // A folder given with its closing separator gets no second one.
    Application::SetStreamingAssetsPath(root + "/");
    EXPECT_EQ(Resources::ResolveFile("Prefabs/Note", exts), root + "/Prefabs/Note.prefab");
    // The endings are tried in their order, the first existing file winning.
    std::ofstream(assets / "Prefabs/Note.json") << "{}";
    EXPECT_EQ(Resources::ResolveFile("Prefabs/Note", {".txt", ".json", ".prefab"}), root + "/Prefabs/Note.json");
}

TEST_F(PrefabTest, TextAssetsHoldTheWholeFileByteForByte) {
    // Sizes around the reader's first guess and its later chunks; every byte value, zeros too.
    std::mt19937 rng(7);
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{65536},
                                   std::size_t{65537}, std::size_t{300001}}) {
        std::string bytes(size, '\0');
        for (auto& b : bytes) b = static_cast<char>(rng());
        const std::string name = "Data/blob" + std::to_string(size);
        std::filesystem::create_directories(assets / "Data");
        std::ofstream(assets / (name + ".bytes"), std::ios::binary) << bytes;
        const auto asset = Resources::Load<TextAsset>(name);
        ASSERT_TRUE(asset) << size;
        EXPECT_EQ(asset->text.size(), size);
        EXPECT_TRUE(asset->text == bytes) << size;
        EXPECT_EQ(asset->name, "blob" + std::to_string(size));
    }
}

TEST_F(PrefabTest, MessagesAndPersistentEventsCallOperationsByName) {
    GameObject* go = Instantiate(*Resources::Load<Prefab>("Prefabs/Note"));
    auto* s = go->GetComponent<Speed>();
    go->SendMessage("OnClick");
    go->SendMessage("Add", 5);
    EXPECT_EQ(s->clicks, 6);
    LogCapture log;
    go->SendMessage("Nothing");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    Event<> clicked;
    int runtime = 0;
    clicked.AddPersistent(Ref<Component>(s), "OnClick");
    clicked.AddListener([&] { ++runtime; });
    clicked.Invoke();
    clicked.RemoveAllListeners();
    clicked.Invoke();
    EXPECT_EQ(s->clicks, 8);
    EXPECT_EQ(runtime, 1);
}

namespace {

// Records its lifecycle; its copy throws while `failCopies` is set.
class Fragile : public Component {
public:
    static inline bool failCopies = false;
    Ref<Transform> target;
    bool awoken = false, started = false;
    Fragile() = default;
    Fragile(const Fragile& other) : Component(other), target(other.target) {
        if (failCopies) throw std::runtime_error("copy refused");
    }
    void Awake() override { awoken = true; }
    void Start() override { started = true; }
};

// A copy constructor that also copies its reference into a local list, which goes before
// the clone ends.
class Gatherer : public Component {
public:
    Ref<Transform> target;
    size_t seen = 0;
    Gatherer() = default;
    Gatherer(const Gatherer& other) : Component(other), target(other.target) {
        std::vector<Ref<Transform>> scratch;
        for (int i = 0; i < 8; ++i) scratch.push_back(other.target);  // grows, moves, then dies
        seen = scratch.size();
    }
};

// Made by the prefab registry; its creation throws while `failCreation` is set.
class Brittle : public Component {
public:
    static inline bool failCreation = false;
    bool awoken = false, started = false;
    Brittle() {
        if (failCreation) throw std::runtime_error("creation refused");
    }
    void Awake() override { awoken = true; }
    void Start() override { started = true; }
};

}  // namespace

// The prefab path: a component whose creation throws is left out of the instance, and the
// next object created wakes and starts as usual (nothing of the failed build stays held).
TEST_F(PrefabTest, APrefabComponentThatThrowsIsLeftOutAndAFreshObjectWakesAndStarts) {
    ComponentRegistry::Register<Brittle>("Brittle");
    const auto prefab = Prefab::FromJson(nlohmann::json::parse(R"({
        "name": "Cracked", "components": [ { "type": "Brittle" }, { "type": "Speed", "speed": 3 } ],
        "children": [ { "name": "Inner", "components": [ { "type": "Brittle" } ] } ] })"),
                                         "Prefabs/Cracked");
    LogCapture log;
    Brittle::failCreation = true;
    GameObject* cracked = Instantiate(*prefab);
    Brittle::failCreation = false;
    ASSERT_TRUE(cracked);
    EXPECT_EQ(cracked->GetComponent<Brittle>(), nullptr);
    ASSERT_TRUE(cracked->GetComponent<Speed>());
    EXPECT_FLOAT_EQ(cracked->GetComponent<Speed>()->speed, 3.0f);
    EXPECT_TRUE(cracked->transform()->Find("Inner"));
    EXPECT_TRUE(log.Contains("creation refused"));

    auto* fresh = GameObject::Create("Fresh")->AddComponent<Brittle>();
    EXPECT_TRUE(fresh->awoken);
    Frames(1);
    EXPECT_TRUE(fresh->started);
    // The same prefab is whole again once its component can be made.
    GameObject* whole = Instantiate(*prefab);
    ASSERT_TRUE(whole && whole->GetComponent<Brittle>());
    EXPECT_TRUE(whole->GetComponent<Brittle>()->awoken);
}

// A description that throws while it is read leaves no half-built object behind.
TEST_F(PrefabTest, APrefabThatDoesNotReadLeavesNoObjectAndLaterObjectsAwake) {
    ComponentRegistry::Register<Brittle>("Brittle");
    const auto prefab = Prefab::FromJson(nlohmann::json::parse(R"({
        "name": "Broken", "components": [ { "type": "Brittle" } ],
        "children": [ { "name": "Inner", "position": ["left", "up"] } ] })"),
                                         "Prefabs/Broken");
    const size_t before = World::Get().AllObjects().size();
    LogCapture log;
    EXPECT_EQ(Instantiate(*prefab), nullptr);
    EXPECT_TRUE(log.Contains("Instantiate Prefabs/Broken"));
    Frames(1);
    EXPECT_EQ(World::Get().AllObjects().size(), before);

    auto* fresh = GameObject::Create("Fresh")->AddComponent<Brittle>();
    EXPECT_TRUE(fresh->awoken);
    Frames(1);
    EXPECT_TRUE(fresh->started);
}

TEST_F(PrefabTest, AComponentCopyThatThrowsLeavesTheCopyWithoutItAndLaterObjectsAwake) {
    GameObject* original = GameObject::Create("Original");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(original->transform(), false);
    original->AddComponent<Fragile>()->target = child->transform();
    original->AddComponent<Speed>()->target = child->transform();
    Frames(1);

    LogCapture log;
    Fragile::failCopies = true;
    GameObject* copy = Instantiate(original);
    Fragile::failCopies = false;
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<Fragile>(), nullptr) << "the failed copy is left out";
    ASSERT_TRUE(copy->GetComponent<Speed>());
    EXPECT_EQ(copy->GetComponent<Speed>()->target.get(), copy->transform()->Find("Child"));
    EXPECT_TRUE(log.Contains("copy refused"));
    EXPECT_EQ(detail::CurrentCloneContext(), nullptr);
    EXPECT_EQ(detail::OpenCloneContext(), nullptr);

    // Nothing of the failed clone stays set: a fresh object wakes and starts as usual.
    auto* fresh = GameObject::Create("Fresh")->AddComponent<Fragile>();
    EXPECT_TRUE(fresh->awoken);
    Frames(1);
    EXPECT_TRUE(fresh->started);
    // And a later copy of the same object is whole, its reference into the copy.
    GameObject* second = Instantiate(original);
    auto* fragileCopy = second->GetComponent<Fragile>();
    ASSERT_TRUE(fragileCopy);
    EXPECT_TRUE(fragileCopy->awoken);
    EXPECT_EQ(fragileCopy->target.get(), second->transform()->Find("Child"));
}

// A Ref copied into a list that dies inside the copy constructor is not remapped after the
// clone (it would be written after its memory was freed; the address sanitizer catches that).
TEST_F(PrefabTest, ReferencesAreRemappedOnlyWhereTheyLiveOn) {
    GameObject* original = GameObject::Create("Original");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(original->transform(), false);
    original->AddComponent<Gatherer>()->target = child->transform();
    GameObject* copy = Instantiate(original);
    ASSERT_TRUE(copy);
    auto* g = copy->GetComponent<Gatherer>();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->seen, 8u);
    EXPECT_EQ(g->target.get(), copy->transform()->Find("Child"));
    // A Ref copied after the clone is an ordinary copy again.
    Ref<Transform> later = g->target;
    EXPECT_EQ(later.get(), g->target.get());
    EXPECT_EQ(original->GetComponent<Gatherer>()->target.get(), child->transform());
}
