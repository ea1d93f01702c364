// Cost of one headless frame of a busy stage: 100 hit texts animating, 300 trigger colliders
// moving through each other (one physics step a frame) and 20 canvases kept to the safe area.
// x_60fps is 16.67 ms over the frame time: how many such frames fit in one 60 fps frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Screen.h"
#include "engine/animation/Sequence.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tween.h"
#include "engine/ui/UI.h"
#include "engine/core/World.h"
#include "frame/ui/CanvasHelper.h"
#include "frame/core/ColliderDetector.h"
#include "frame/ui/TextScoreBonusEffect.h"

namespace {

// One length serves as the world step, the physics step, the drifters' advance and the base of
// x_60fps, so each step moves every part by the same time.
constexpr double kFrame = 1.0 / 60;

engine::GameObject* Child(engine::GameObject* parent, const std::string& name, float y = 0) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalPosition({0, y, 0});
    return go;
}

// Builds the object tree the effect's fields point to and wires them before the first world step.
// The roots form a 10 by 10 grid from -5 to 4 on both axes: text 37 stands at x = 7 - 5 = 2 and y
// = 3 - 5 = -2.
TextScoreBonusEffect* HitText(int i, const std::vector<std::shared_ptr<engine::Sprite>>& digits) {
    auto* root = engine::GameObject::Create("hit" + std::to_string(i));
    root->transform()->setPosition({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 5, 0});
    auto* fx = root->AddComponent<TextScoreBonusEffect>();
    auto* container = Child(root, "container");
    fx->container = container;
    fx->ratingContainer = Child(container, "rating");
    engine::Ref<engine::GameObject>* grades[] = {&fx->gTextPerfect, &fx->gTextGood, &fx->gTextCool, &fx->gTextBad};
    for (auto* g : grades) {
        auto* go = Child(fx->ratingContainer.get(), "grade", 1);
        go->AddComponent<engine::SpriteRenderer>();
        *g = go;
    }
    fx->comboContainer = Child(container, "combo");
    for (int d = 0; d < 4; ++d)
        fx->numSprites.emplace_back(Child(fx->comboContainer.get(), "d", -1)->AddComponent<engine::SpriteRenderer>());
    fx->numSpritesSource = digits;
    fx->mainText = Child(container, "text")->AddComponent<engine::Text>();
    return fx;
}

// Drifts its object back and forth so that contacts begin and end.
class Drifter : public engine::Component {
public:
    float phase = 0;
    // The sine is added to x as a speed, so the object swings instead of running away. phase * 3
    // grows by 0.05 a frame, which makes one swing about 126 frames long and about 2 units wide,
    // more than three times the 0.6 between neighbours.
    void Update() override {
        phase += static_cast<float>(kFrame);
        engine::Vector3 p = transform()->position();
        p.x += std::sin(phase * 3) * 0.05f;
        transform()->setPosition(p);
    }
};

void BM_StageFrameWithEffectsCollidersAndCanvases(benchmark::State& state) {
    engine::Debug::SetConsoleOutput(false);
    const std::string data = std::filesystem::temp_directory_path() / ("widgets-bench-" + std::to_string(::getpid()));
    engine::Application::SetPersistentDataPath(data);
    auto& world = engine::World::Get();
    // Google Benchmark may call this function several times while it looks for an iteration count,
    // so each call starts from an empty world and clears up after itself.
    world.Reset();
    engine::Time::setFixedDeltaTime(static_cast<float>(kFrame));  // one physics step a frame
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea({0, 60, 1080, 2240});
    CanvasHelper::ResetScreenState();

    std::vector<std::shared_ptr<engine::Sprite>> digits;
    for (int d = 0; d < 10; ++d) digits.push_back(engine::Sprite::Create(nullptr, {0, 0, 32, 32}));
    std::vector<TextScoreBonusEffect*> effects;
    for (int i = 0; i < 100; ++i) effects.push_back(HitText(i, digits));

    for (int i = 0; i < 300; ++i) {
        auto* go = engine::GameObject::Create("collider");
        // 30 columns by 10 rows, 0.6 apart. Circles 0.8 across and boxes 0.7 wide are both larger
        // than that gap, so neighbours overlap from the start.
        go->transform()->setPosition({static_cast<float>(i % 30) * 0.6f, static_cast<float>(i / 30) * 0.6f, 0});
        if (i % 3 == 0)
            go->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
        else
            go->AddComponent<engine::BoxCollider2D>()->size = {0.7f, 0.7f};
        auto* detector = go->AddComponent<ColliderDetector>();
        // Ids alternate along a row, so side neighbours name each other as partners while vertical
        // ones, 30 apart, share an id. Shapes go by thirds, so both ids get both shapes.
        detector->myID = i % 2 ? "note" : "line";
        detector->otherIDs = {i % 2 ? "line" : "note"};
        go->AddComponent<Drifter>()->phase = static_cast<float>(i);
    }

    for (int i = 0; i < 20; ++i) {
        auto* go = engine::GameObject::Create("canvas");
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>()->sortingOrder = i;
        go->AddComponent<engine::CanvasScaler>()->referenceResolution = {640, 1137.7778f};
        auto* safe = Child(go, CanvasHelper::SAFE_AREA_NAME);
        safe->AddComponent<engine::RectTransform>();
        go->AddComponent<CanvasHelper>();
    }

    world.Step(kFrame);
    int combo = 0;
    // An inactive container marks an effect as ready to play again. combo is shared by all the
    // texts and rises with each replay, so the grade (combo % 4) and the digits keep changing:
    // combos 1, 2, 3, 4 give grades 1, 2, 3, 0.
    auto replayFinished = [&] {
        for (auto* fx : effects)
            if (!fx->container->activeSelf()) {
                ++combo;
                fx->PlayEffectByState(static_cast<JudgeResult>(combo % 4), std::to_string(combo), "12ms", combo);
            }
    };
    replayFinished();
    for (auto _ : state) {
        replayFinished();
        world.Step(kFrame);
    }
    // kIsRate divides by the measured time: 6,000 frames stand for 100 s of play, and if they took
    // 2 s the counter reads 50.
    state.counters["x_60fps"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrame,
                                                   benchmark::Counter::kIsRate);
    // Animations are stopped while the objects they move still exist; the world is emptied after
    // that.
    engine::Sequence::KillAll();
    engine::Tween::KillAll();
    world.Reset();
    CanvasHelper::ResetScreenState();
    // The preferences are closed before their folder is deleted. The error code keeps a failed
    // delete from throwing.
    engine::PlayerPrefs::DiscardAndClose();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_StageFrameWithEffectsCollidersAndCanvases)->Unit(benchmark::kMicrosecond);

}  // namespace
