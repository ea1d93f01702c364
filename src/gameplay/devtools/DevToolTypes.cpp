/*
 * Tells the engine how to build the development tools from template JSON. Each component type is
 * registered under its name with a reader that fills its fields, and the debug panel's methods are
 * registered as messages that can be called by name. All of it runs inside one static initialiser,
 * so repeated calls register nothing twice.
 */
#include "gameplay/devtools/DevToolTypes.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/Messages.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "gameplay/devtools/CharacterDataUnitTest.h"
#include "gameplay/devtools/InGameDebugController.h"
#include "gameplay/devtools/MapDataUnitTest.h"
#include "gameplay/devtools/TestCharacterController.h"
#include "gameplay/devtools/TestMap.h"
#include "gameplay/stage/Character.h"
#include "gameplay/stage/MapData.h"

namespace {

using nlohmann::json;
using engine::PrefabContext;
using namespace engine::fields;

// A missing key or a value that is no array leaves the field as it was, while an array replaces
// it, even an empty one. Items that are not strings are dropped and later ones move up: ["a", 3,
// "b"] gives "a" at 0 and "b" at 1.
void ReadTexts(const json& j, const char* key, std::vector<std::string>& field) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    field.clear();
    for (const json& item : *it)
        if (item.is_string()) field.push_back(item.get<std::string>());
}

// The text is the name a button's call is looked up by, so renaming a method is harmless here but
// changing the text cuts off templates that use it.
void RegisterDebugPanelOperations() {
    using engine::Messages;
    using D = InGameDebugController;
    Messages::Register<D>("DebugNextGame", &D::DebugNextGame);
    Messages::Register<D>("DebugChangeCharacter", &D::DebugChangeCharacter);
    Messages::Register<D>("DebugSwapCharacter", &D::DebugSwapCharacter);
    Messages::Register<D>("DebugEndGame", &D::DebugEndGame);
    Messages::Register<D>("DebugSkipTime", &D::DebugSkipTime);
    Messages::Register<D>("DebugFreePlayGame", &D::DebugFreePlayGame);
    Messages::Register<D>("DebugLandscapeGame", &D::DebugLandscapeGame);
    Messages::Register<D>("DebugNoteUpGame", &D::DebugNoteUpGame);
    Messages::Register<D>("DebugTwoBrakkanGame", &D::DebugTwoBrakkanGame);
    Messages::Register<D>("DebugShootingGame", &D::DebugShootingGame);
    Messages::Register<D>("DebugGameOver", &D::DebugGameOver);
}

}  // namespace

void RegisterDevToolTypes() {
    static const bool registered = [] {
        using engine::FeatureRegistry;
        FeatureRegistry::Component<CharacterDataUnitTest>(
            "CharacterDataUnitTest", [](CharacterDataUnitTest& c, const json& j, PrefabContext& ctx) {
                ReadRefList(j, "listCharacters", ctx, c.listCharacters);
            });
        FeatureRegistry::Component<MapDataUnitTest>(
            "MapDataUnitTest",
            [](MapDataUnitTest& m, const json& j, PrefabContext& ctx) { ReadRefList(j, "listMap", ctx, m.listMap); });
        FeatureRegistry::Component<TestMap>("TestMap", [](TestMap& t, const json& j, PrefabContext& ctx) {
            ReadRef(j, "mapData", ctx, t.mapData);
            // The clip is read as a resource, unlike its two neighbours, which are references
            // resolved through the prefab context.
            ReadResource(j, "testMapInst", ctx, t.testMapInst);
            ReadRef(j, "siteVideoPlayer", ctx, t.siteVideoPlayer);
        });
        FeatureRegistry::Component<TestCharacterController>(
            "TestCharacterController", [](TestCharacterController& t, const json& j, PrefabContext&) {
                // TestCharacterController::Update pairs these two lists by index, so their order
                // in the template matters.
                ReadTexts(j, "specialAnims", t.specialAnims);
                ReadTexts(j, "specialKeys", t.specialKeys);
            });
        FeatureRegistry::Component<InGameDebugController>(
            "InGameDebugController", [](InGameDebugController& d, const json& j, PrefabContext& ctx) {
                ReadRef(j, "inputFieldNextGameIndex", ctx, d.inputFieldNextGameIndex);
            });
        RegisterDebugPanelOperations();
        return true;
    }();
    (void)registered;
}

// Clears just the shared pointer; the registrations stay, and a later RegisterDevToolTypes call
// does nothing.
void ResetDevTools() { TestMap::Instance = nullptr; }
