/*
 * Checks skills from their JSON data to the buttons that run them in a game. A container fills
 * itself with buttons copied from a template, and a tap on a button activates its skill on a
 * target bound beforehand, then blocks the button for the skill's duration plus its refill time.
 * Small counting targets record the calls where the effect itself does not matter, while a real
 * health bar and controller are used for binding. The order is bind the target, show the skill,
 * then tap; time moves on through the frames that the tests run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UI.h"
#include "frame/core/GameSettings.h"
#include "gameplay/assists/AutoPlaySkill.h"
#include "gameplay/assists/BaseSkill.h"
#include "gameplay/assists/IncreaseCoinSkill.h"
#include "gameplay/assists/SkillContainerController.h"
#include "gameplay/assists/SkillItemController.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/cosmetics/SelectedCharacter.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/CharacterResource.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/stage/MapData.h"
#include "support/EngineFixture.h"
#include "support/PlayField.h"

using engine::GameObject;

namespace {

// An auto play target that counts starts and stops separately, so a second start or an early stop
// shows up as a number.
class CountingAutoPlay : public IAutoPlaySkillObject {
public:
    int started = 0, stopped = 0;
    void AutoPlay() override { ++started; }
    void StopAutoPlay() override { ++stopped; }
};

// Keeps the percentage of every refill in call order, which checks the number of activations and
// the amount at once.
class CountingHealing : public IHealingSkillObject {
public:
    std::vector<int> refills;
    void RefillHealth(int percent) override { refills.push_back(percent); }
};

// A skill button as the game scene builds it: refill overlay, count-down and badge texts.
SkillItemController* MakeButton(const std::string& name = "button") {
    GameObject* go = GameObject::Create(name);
    auto* item = go->AddComponent<SkillItemController>();
    item->icon = GameObject::Create("icon")->AddComponent<engine::Image>();
    item->imgRefill = GameObject::Create("refill")->AddComponent<engine::Image>();
    item->countDown = GameObject::Create("count")->AddComponent<engine::Text>();
    item->extraInfo = GameObject::Create("badge")->AddComponent<engine::Text>();
    // The parts become children of the button, so a copy of the button brings its own icon,
    // overlay and texts. Passing false keeps their local placement under the new parent.
    for (engine::Component* part : std::vector<engine::Component*>{item->icon.get(), item->imgRefill.get(),
                                                                    item->countDown.get(), item->extraInfo.get()})
        part->transform()->SetParent(go->transform(), false);
    return item;
}

// A bar with its button template inside the container, switched off.
SkillContainerController* MakeBar() {
    auto* bar = GameObject::Create("bar")->AddComponent<SkillContainerController>();
    // The container is the bar's own transform, so the template is one of its children. Clearing
    // the bar must therefore spare it.
    bar->container = bar->transform();
    SkillItemController* prefab = MakeButton("template");
    prefab->transform()->SetParent(bar->transform(), false);
    // The template is inactive and must not be seen itself; the buttons made from it have to be
    // switched on, which the selection bar test checks.
    prefab->gameObject()->SetActive(false);
    bar->itemPrefab = prefab;
    return bar;
}

// Reads the text object's own switch, whatever the state of its parents.
bool CountDownShown(SkillItemController* item) { return item->countDown->gameObject()->activeSelf(); }

class SkillTest : public testsupport::EngineTest {};

}  // namespace

// Blocked time is the effect's duration plus a refill of 30 s: 5 + 30 = 35 for auto play, and -1 +
// 30 = 29 for healing, whose duration is -1 because it acts at once.
TEST_F(SkillTest, AButtonRunsTheEffectThenRefillsAndIsBlockedForDurationPlusRefill) {
    struct Case {
        const char* name;
        std::shared_ptr<IActiveSkill> skill;
        float blockedSeconds;
        bool countDown;
    };
    // The skills are given plain addresses, so the targets are declared first and outlive the
    // skills created below them.
    CountingAutoPlay autoTarget;
    CountingHealing healTarget;
    auto autoPlay = std::make_shared<AutoPlaySkill>();
    autoPlay->SetTarget(&autoTarget);
    auto healing = std::make_shared<HealingSkill>();
    healing->SetTarget(&healTarget);
    const Case cases[] = {{"auto play", autoPlay, 35.0f, true}, {"healing", healing, 29.0f, false}};
    for (const Case& c : cases) {
        SkillItemController* item = MakeButton();
        Frames(1);  // Start: count-down hidden, overlay empty
        EXPECT_FALSE(CountDownShown(item)) << c.name;
        // The case holds the skill by its active interface while Show takes an ISkill, so the cast
        // finds the other interface of the same object.
        item->Show(std::dynamic_pointer_cast<ISkill>(c.skill), true, nullptr);
        item->OnClick();
        EXPECT_TRUE(item->isUsing) << c.name;
        EXPECT_EQ(CountDownShown(item), c.countDown) << c.name;
        if (c.countDown) {
            EXPECT_EQ(item->countDown->text, "5");
            // Ten frames of 0.1 s make one second, which takes the count-down from 5 to 4 while
            // auto play is still running.
            Frames(10, 0.1);  // one second in
            EXPECT_EQ(item->countDown->text, "4");
            EXPECT_EQ(autoTarget.stopped, 0);
        }
        // A tap while in use starts nothing.
        item->OnClick();
        // Until just before the end the button stays blocked; the overlay empties on the way.
        float fillHalfway = -1;
        const int tenths = static_cast<int>(c.blockedSeconds * 10);
        // Runs on the button's own timer, so rounding in the frame steps does not add up. The test
        // of isUsing also ends the loop if the button frees itself early; its timer would then be
        // back at 0 and the limit might not be reached.
        while (item->timer < c.blockedSeconds - 0.25f && item->isUsing) {
            Frames(1, 0.1);
            // Seconds since the refill began. For healing the duration of -1 makes this timer + 1,
            // so the halfway mark of 15 comes at 14 s on the timer.
            const float past = item->timer - static_cast<float>(c.skill->EffectionDuration());
            if (fillHalfway < 0 && past >= 15.0f) fillHalfway = item->imgRefill->fillAmount;
        }
        EXPECT_TRUE(item->isUsing) << c.name << " ready too early at " << item->timer;
        EXPECT_FALSE(CountDownShown(item)) << c.name;
        // The overlay goes from full to empty in 30 s, about 0.003 per frame of 0.1 s, so 0.01
        // allows for a few frames.
        EXPECT_NEAR(fillHalfway, 0.5f, 0.01f) << c.name;
        // The loop stops at most 0.25 s before the end, so another 0.5 s surely passes it.
        Frames(5, 0.1);
        EXPECT_FALSE(item->isUsing) << c.name << " still blocked after " << tenths / 10.0f << " s";
        EXPECT_EQ(item->timer, 0.0f) << c.name;
        item->OnClick();  // usable again
        EXPECT_TRUE(item->isUsing) << c.name;
    }
    // One start for the first tap and one for the tap after the refill; the tap made while the
    // button was in use added none.
    EXPECT_EQ(autoTarget.started, 2);
    EXPECT_GE(autoTarget.stopped, 1);
    // The healing button was also tapped twice with effect, each time with the default rate of 50.
    EXPECT_EQ(healTarget.refills, (std::vector<int>{50, 50}));
}

// The callback runs on every tap, whether or not the skill starts. A start needs both canUse and
// an active skill, and each of the first two cases lacks one of them.
TEST_F(SkillTest, ATapOnlyCallsOnUseWhenTheSkillCannotBeUsed) {
    CountingAutoPlay target;
    auto autoPlay = std::make_shared<AutoPlaySkill>();
    autoPlay->SetTarget(&target);
    const struct {
        const char* name;
        std::shared_ptr<ISkill> skill;
        bool canUse;
        bool starts;
    } cases[] = {
        {"selection screen", autoPlay, false, false},
        {"passive skill", std::make_shared<IncreaseCoinSkill>(), true, false},
        {"usable", autoPlay, true, true},
    };
    for (const auto& c : cases) {
        // The target is shared by the cases, so its count starts again for each.
        target.started = 0;
        SkillItemController* item = MakeButton();
        std::vector<std::shared_ptr<ISkill>> used;
        // The callback writes to a vector local to this round, so the tap has to come before the
        // round ends.
        item->Show(c.skill, c.canUse, [&used](const std::shared_ptr<ISkill>& s) { used.push_back(s); });
        item->OnClick();
        EXPECT_EQ(used, std::vector<std::shared_ptr<ISkill>>{c.skill}) << c.name;
        EXPECT_EQ(target.started, c.starts ? 1 : 0) << c.name;
        EXPECT_EQ(item->isUsing, c.starts) << c.name;
    }
}

TEST_F(SkillTest, EachSkillKeepsOnlyTheTargetOfItsKindAndIgnoresADestroyedOne) {
    auto autoPlay = std::make_shared<AutoPlaySkill>();
    auto healing = std::make_shared<HealingSkill>();
    HealthBar* bar = GameObject::Create("health")->AddComponent<HealthBar>();
    bar->currentHealth = 3;
    CountingAutoPlay controller;
    engine::LogCapture log;
    // Both skills are offered both targets in the same order. Auto play gets its own kind first
    // and must not lose it to the bar; healing gets the wrong kind first and must still take the
    // bar.
    for (IActiveSkill* skill : std::vector<IActiveSkill*>{autoPlay.get(), healing.get()}) {
        skill->SetTarget(&controller);
        skill->SetTarget(bar);
    }
    EXPECT_TRUE(log.Contains("targetObject is IAutoPlaySkillObject: true"));
    EXPECT_TRUE(log.Contains("targetObject is IAutoPlaySkillObject: false"));
    EXPECT_TRUE(log.Contains("targetObject is IHealingSkillObject healingSkillObject: true"));
    // No target is set again from here on, so the counts show which of the two offers was kept.
    autoPlay->Activate();
    autoPlay->Deactivate();
    EXPECT_EQ(controller.started, 1);
    EXPECT_EQ(controller.stopped, 1);
    healing->Activate();
    EXPECT_FLOAT_EQ(bar->currentHealth, 3 + 15 * bar->healthIncreaseRatio);
    EXPECT_TRUE(log.Contains("TARGET OBJECT: HealthBar"));
    // The bar goes with its scene: the asset keeps it as its target, but it is not used.
    engine::Object::DestroyImmediate(bar->gameObject());
    healing->Activate();
    // The reference reads as null once its object is destroyed, which is how the skill can tell
    // that it has nothing to heal.
    EXPECT_EQ(healing->targetObject.get(), nullptr);
}

TEST_F(SkillTest, SkillAssetsReadTheirFieldsAndTexts) {
    // The cast checks that the type field chose the right class; the fields given here then
    // replace the defaults of 5 and 30 seconds.
    const auto autoPlay = std::dynamic_pointer_cast<AutoPlaySkill>(
        SkillFromJson({{"type", "AutoPlaySkill"}, {"autoPlayInSeconds", 8}, {"refillTimeInSeconds", 20}}, "a"));
    ASSERT_TRUE(autoPlay);
    EXPECT_EQ(autoPlay->Name(), "Auto Play");
    EXPECT_EQ(autoPlay->EffectionDuration(), 8);
    EXPECT_EQ(autoPlay->Information(), "Auto play game in 8 seconds. Refill in 20 seconds.");
    // With only a type given, every value in the texts below comes from the defaults.
    const auto healing = std::dynamic_pointer_cast<HealingSkill>(SkillFromJson({{"type", "HealingSkill"}}, "h"));
    ASSERT_TRUE(healing);
    EXPECT_EQ(healing->EffectionDuration(), -1);
    EXPECT_EQ(healing->Information(), "Restore 50% HP. Refill in 30 seconds.");
    const auto coins = std::dynamic_pointer_cast<IncreaseCoinSkill>(
        SkillFromJson({{"type", "IncreaseCoinSkill"}, {"skillName", "Gold"}, {"xTimes", 3}}, "c"));
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->Name(), "Gold");
    // The badge and the information text are both built from xTimes, so 3 has to appear in each.
    EXPECT_EQ(coins->ExtraInfo(), "x3");
    EXPECT_EQ(coins->Information(), "Earn x3 more coins at the end of the game.");
    EXPECT_EQ(IncreaseCoinSkill().ExtraInfo(), "x2");
    // A field of the wrong kind keeps its default; an unknown type gives none.
    const auto odd = std::dynamic_pointer_cast<HealingSkill>(
        SkillFromJson({{"type", "HealingSkill"}, {"refillRate", "lots"}}, "odd"));
    ASSERT_TRUE(odd);
    // The text "lots" cannot be read as a number, so the rate stays at 50 and the skill itself is
    // still created.
    EXPECT_EQ(odd->refillRate, 50);
    engine::LogCapture log;
    EXPECT_EQ(SkillFromJson({{"type", "FlySkill"}}, "fly"), nullptr);
    // An array has no type field to read. It gives null and one error, like the unknown type
    // above, which makes two errors in all.
    EXPECT_EQ(SkillFromJson(nlohmann::json::array(), "list"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(SkillTest, AnUnknownSkillNameIsLoggedAndLeftOut) {
    CharacterResource resource("hero");
    // Starts with one skill, so an empty list afterwards proves that reading replaces the old
    // entries and does not add to them.
    resource.skills = {std::make_shared<IncreaseCoinSkill>()};
    engine::LogCapture log;
    // The inner braces become an array of two entries, an unknown path and a number. Each is left
    // out with a warning of its own.
    resource.ReadJson({{"skills", {"skills/NoSuchSkill", 7}}});
    EXPECT_TRUE(resource.skills.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST_F(SkillTest, TheSelectionBarShowsEverySkillWithItsBadge) {
    SkillContainerController* bar = MakeBar();
    auto coins = std::make_shared<IncreaseCoinSkill>();
    auto healing = std::make_shared<HealingSkill>();
    bar->Show({coins, healing}, false, nullptr);
    bar->Show({coins}, false, nullptr);  // a new selection replaces the buttons
    // Items leaves out the template, so the size is 1 although the container has two children at
    // this point.
    std::vector<SkillItemController*> items = bar->Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->extraInfo->text, "x2");
    // canUse goes from the bar to each button, so a tap on the selection screen starts no effect.
    EXPECT_FALSE(items[0]->canUse);
    EXPECT_TRUE(items[0]->gameObject()->activeSelf());
    bar->Show({healing}, false, nullptr);
    items = bar->Items();
    ASSERT_EQ(items.size(), 1u);
    // Healing has no badge text, and nothing of the x2 from the button before may remain.
    EXPECT_EQ(items[0]->extraInfo->text, "");
    bar->Clear();
    EXPECT_TRUE(bar->Items().empty());
    // Read right after Clear with no frame in between, so the buttons have to leave the container
    // at once.
    EXPECT_EQ(bar->transform()->childCount(), 1);  // the template stays
}

// Uses the play field fixture, because binding needs a working game controller.
class SkillBindingTest : public testsupport::PlayFieldTest<> {};

TEST_F(SkillBindingTest, LoadingShowsOnlyActiveSkillsBoundToTheControllerAndTheHealthBar) {
    // Switched on explicitly, since BindSkills shows no button when this is 0.
    GameSettings::SKILL_ENABLE = 1;
    auto autoPlay = std::make_shared<AutoPlaySkill>();
    auto healing = std::make_shared<HealingSkill>();
    auto coins = std::make_shared<IncreaseCoinSkill>();
    auto resource = std::make_shared<CharacterResource>("hero");
    // The health bar, container and map are all in place before BindSkills, which takes its
    // targets and the player's skills from them.
    game->healthBar = GameObject::Create("health")->AddComponent<HealthBar>();
    game->skillContainer = MakeBar();
    MapData* map = GameObject::Create("stage")->AddComponent<MapData>();
    game->mapData = map;
    map->myPlayer = GameObject::Create("player")->AddComponent<Character>();
    map->myPlayer->characterResource = std::make_shared<SelectedCharacter>(resource, CharacterRole::Hero);

    const struct {
        std::vector<std::shared_ptr<ISkill>> skills;
        size_t buttons;
    } cases[] = {{{coins}, 0}, {{coins, autoPlay, healing}, 2}};
    for (const auto& c : cases) {
        resource->skills = c.skills;
        game->BindSkills();
        const std::vector<SkillItemController*> items = game->skillContainer->Items();
        ASSERT_EQ(items.size(), c.buttons);
        for (SkillItemController* item : items) {
            EXPECT_TRUE(item->canUse);
            // Buttons in a game have no callback; a tap acts on the skill alone.
            EXPECT_FALSE(item->onUse);
        }
    }
    // An object with several interfaces has a different address for each, so the expected pointer
    // is cast to the interface that the skill keeps.
    EXPECT_EQ(autoPlay->targetObject.get(), static_cast<IAutoPlaySkillObject*>(game));
    EXPECT_EQ(healing->targetObject.get(), static_cast<IHealingSkillObject*>(game->healthBar.get()));
    std::vector<SkillItemController*> items = game->skillContainer->Items();
    // Buttons follow the order of the skill list, so with coins left out the first one is auto
    // play.
    items[0]->OnClick();
    EXPECT_TRUE(AutoPlaySkill::TRIGGERED_AUTO_PLAY);
    // Skills switched off remotely: none shows.
    GameSettings::SKILL_ENABLE = 0;
    // Binding again must also remove the two buttons shown before, not just add no new ones.
    game->BindSkills();
    EXPECT_TRUE(game->skillContainer->Items().empty());
}
