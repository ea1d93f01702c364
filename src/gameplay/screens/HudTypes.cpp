/*
 * Fills the HUD components from prefab JSON and registers them by type name. Each loader copies
 * the keys it knows into the fields of the component it is handed, with references read through
 * the prefab context. The three value-change handlers share one loader, since the subclasses add a
 * firing rule but no fields. RegisterHudTypes ties names and loaders together, so it has to run
 * before a prefab that names these types is loaded.
 */
#include "gameplay/screens/HudTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "gameplay/screens/GameOverController.h"
#include "gameplay/screens/GameUI.h"
#include "gameplay/screens/GameValueChangeEventHandler.h"
#include "gameplay/screens/IntroData.h"

namespace {

using namespace engine::fields;
using nlohmann::json;

// The default objects, the animator, the player picture, the next button and where the
// picture starts.
void LoadGameOverController(GameOverController& g, const json& j, engine::PrefabContext& ctx) {
    ReadRefList(j, "listGameOverObject", ctx, g.listGameOverObject);
    ReadRef(j, "animator", ctx, g.animator);
    ReadRef(j, "charSprite", ctx, g.charSprite);
    ReadRef(j, "btnNext", ctx, g.btnNext);
    ReadVector3(j, "charPosStart", g.charPosStart);
}

// The HUD's objects by path inside the scene or prefab.
void LoadGameUI(GameUI& ui, const json& j, engine::PrefabContext& ctx) {
    // introData and countDownRoutine are left out, so this loader does not set those two fields
    // from the JSON.
    ReadRef(j, "gStartGameCountDown", ctx, ui.gStartGameCountDown);
    // Order matters here: index 0 is go, 1 set and 2 ready, the reverse of the order IntroData
    // steps through them.
    ReadRefList(j, "listCountDown", ctx, ui.listCountDown);
    ReadRef(j, "gReplayScreen", ctx, ui.gReplayScreen);
    ReadRef(j, "gReplayAutoScreen", ctx, ui.gReplayAutoScreen);
    ReadRef(j, "textInfo", ctx, ui.textInfo);
    ReadRef(j, "gButtonSkip", ctx, ui.gButtonSkip);
    ReadRef(j, "gButtonSkipTutorial", ctx, ui.gButtonSkipTutorial);
    ReadRefList(j, "listStartGame", ctx, ui.listStartGame);
    ReadRef(j, "gGameResult", ctx, ui.gGameResult);
    ReadRef(j, "gGameOver", ctx, ui.gGameOver);
    ReadRef(j, "gWeekClear", ctx, ui.gWeekClear);
    ReadRef(j, "buttonPause", ctx, ui.buttonPause);
    ReadRef(j, "pausePanel", ctx, ui.pausePanel);
    ReadRef(j, "gun", ctx, ui.gun);
}

// The three sprites and the four sounds (resource paths).
void LoadIntroData(IntroData& d, const json& j, engine::PrefabContext& ctx) {
    ReadRef(j, "readySprite", ctx, d.readySprite);
    ReadRef(j, "setSprite", ctx, d.setSprite);
    ReadRef(j, "goSprite", ctx, d.goSprite);
    // Clip numbers fall as steps rise: intro3Clip belongs to step 1, intro1Clip to step 3 and
    // introGoClip to step 4.
    ReadResource(j, "intro3Clip", ctx, d.intro3Clip);
    ReadResource(j, "intro2Clip", ctx, d.intro2Clip);
    ReadResource(j, "intro1Clip", ctx, d.intro1Clip);
    ReadResource(j, "introGoClip", ctx, d.introGoClip);
}

// "listEvents": [ { "min": 0, "max": 0.3, "trigger": [ ...event entries... ] } ].
void LoadValueChangeHandler(GameValueChangeEventHandler& h, const json& j, engine::PrefabContext& ctx) {
    const auto it = j.find("listEvents");
    // Without an array the entries already in the handler stay; an empty array clears them.
    if (it == j.end() || !it->is_array()) return;
    h.listEvents.clear();
    for (const json& entry : *it) {
        if (!entry.is_object()) continue;
        GameValueChangeEventData& data = h.listEvents.emplace_back();
        // Both bounds start at 0, and min <= v < max is empty when they are equal, so such an
        // entry does not fire.
        Read(entry, "min", data.min);
        Read(entry, "max", data.max);
        ReadEvent(entry, "trigger", ctx, data.trigger);
    }
}

}  // namespace

void RegisterHudTypes() {
    // The static's initialiser runs on the first call only, so repeated calls do not register
    // twice.
    static const bool registered = [] {
        engine::FeatureRegistry::Component<GameOverController>("GameOverController", LoadGameOverController);
        engine::FeatureRegistry::Component<GameUI>("GameUI", LoadGameUI);
        engine::FeatureRegistry::Component<IntroData>("IntroData", LoadIntroData);
        engine::FeatureRegistry::Component<GameValueChangeEventHandler>("GameValueChangeEventHandler",
                                                                        LoadValueChangeHandler);
        // The lambda takes the subclass and passes it on as its base, which lets the shared loader
        // serve a registration made for the concrete type.
        engine::FeatureRegistry::Component<GameAccuracyHandler>(
            "GameAccuracyHandler", [](GameAccuracyHandler& h, const json& j, engine::PrefabContext& ctx) {
                LoadValueChangeHandler(h, j, ctx);
            });
        engine::FeatureRegistry::Component<GameHealthChangeEventHandler>(
            "GameHealthChangeEventHandler", [](GameHealthChangeEventHandler& h, const json& j, engine::PrefabContext& ctx) {
                LoadValueChangeHandler(h, j, ctx);
            });
        return true;
    }();
    (void)registered;
}
