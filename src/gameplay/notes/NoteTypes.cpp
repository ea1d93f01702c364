/*
 * Connects prefab JSON to the fields of the note tile, the tap area and the two skin records.
 * RegisterNoteTypes pairs each component's type name with a loader, and a loader copies JSON keys
 * into the fields of the same name. The keys and type names are therefore a contract with the
 * prefab data: renaming a field here is harmless, renaming its string cuts the data off. The
 * loaders keep no state between calls.
 */
#include "gameplay/notes/NoteTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/FeatureRegistry.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/render/Sprite.h"
#include "gameplay/controller/GameController.h"
#include "gameplay/notes/BoxBase.h"
#include "gameplay/notes/NoteSpriteList.h"
#include "gameplay/notes/TapAreaController.h"

namespace {

using namespace engine::fields;
using nlohmann::json;

// Reads an array of arrays, one inner list per lane. A missing key or a value that is not an array
// leaves the field as it was, while an empty array empties it. For [[a, b], [c]] the field gets
// two entries: index 0 from the first inner list, index 1 from the second.
void ReadSpriteLists(const json& j, const char* key, engine::PrefabContext& ctx, std::vector<SpriteListData>& field) {
    const auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    field.clear();
    for (const json& lane : *it) {
        SpriteListData data;
        // ReadResourceList looks its list up by key, so the bare lane value is wrapped in a small
        // object first. The entry is pushed even when it holds no sprites, which keeps index and
        // lane equal.
        ReadResourceList(json{{"sprites", lane}}, "sprites", ctx, data.sprites);
        field.push_back(std::move(data));
    }
}

void LoadBoxBase(BoxBase& b, const json& j, engine::PrefabContext& ctx) {
    ReadResourceList(j, "iconSpriteList", ctx, b.iconSpriteList);
    ReadResourceList(j, "iconSpriteListOpponent", ctx, b.iconSpriteListOpponent);
    ReadResourceList(j, "lineSpriteList", ctx, b.lineSpriteList);
    ReadResourceList(j, "lineSpriteListOpponent", ctx, b.lineSpriteListOpponent);
    ReadResourceList(j, "lineEndSpriteList", ctx, b.lineEndSpriteList);
    ReadResourceList(j, "lineEndSpriteListOpponent", ctx, b.lineEndSpriteListOpponent);
    ReadRef(j, "lineObj", ctx, b.lineObj);
    ReadRef(j, "icon", ctx, b.icon);
    ReadRef(j, "line", ctx, b.line);
    ReadRef(j, "lineEnd", ctx, b.lineEnd);
    Read(j, "isMustTouch", b.isMustTouch);
    Read(j, "isMustTouchExactly", b.isMustTouchExactly);
    Read(j, "priorityCheckTouch", b.priorityCheckTouch);
    ReadRef(j, "touchEffPrefab", ctx, b.touchEffPrefab);
    ReadColor(j, "customColor", b.customColor);
    Read(j, "linePressSortingOrder", b.linePressSortingOrder);
    Read(j, "lineEndPressSortingOrder", b.lineEndPressSortingOrder);
    Read(j, "isBoxTouchFail", b.isBoxTouchFail);
    ReadEvent(j, "onInit", ctx, b.onInit);
    ReadEvent(j, "onPerfectLine", ctx, b.onPerfectLine);
    ReadEvent(j, "onMiss", ctx, b.onMiss);
    ReadEvent(j, "onTap", ctx, b.onTap);
}

// The key names match those of LoadBoxBase but the shape differs: there a lane has one sprite,
// here it has a list of frames.
void LoadNoteSpriteList(NoteSpriteList& l, const json& j, engine::PrefabContext& ctx) {
    ReadSpriteLists(j, "iconSpriteList", ctx, l.iconSpriteList);
    ReadSpriteLists(j, "iconSpriteListOpponent", ctx, l.iconSpriteListOpponent);
    ReadSpriteLists(j, "lineSpriteList", ctx, l.lineSpriteList);
    ReadSpriteLists(j, "lineSpriteListOpponent", ctx, l.lineSpriteListOpponent);
    ReadSpriteLists(j, "lineEndSpriteList", ctx, l.lineEndSpriteList);
    ReadSpriteLists(j, "lineEndSpriteListOpponent", ctx, l.lineEndSpriteListOpponent);
}

}  // namespace

void RegisterNoteTypes() {
    // The static's initialiser runs on the first call; later calls find it set and register
    // nothing again.
    static const bool registered = [] {
        engine::FeatureRegistry::Component<BoxBase>("BoxBase", LoadBoxBase);
        engine::FeatureRegistry::Component<NoteSpriteList>("NoteSpriteList", LoadNoteSpriteList);
        engine::FeatureRegistry::Component<TapAreaController>(
            "TapAreaController", [](TapAreaController& t, const json& j, engine::PrefabContext& ctx) {
                ReadRef(j, "animator", ctx, t.animator);
                ReadRefList(j, "sNotesLayer1", ctx, t.sNotesLayer1);
                ReadRefList(j, "sNotesLayer2", ctx, t.sNotesLayer2);
            });
        engine::FeatureRegistry::Component<NoteThemeData>(
            "NoteThemeData", [](NoteThemeData& t, const json& j, engine::PrefabContext& ctx) {
                ReadRef(j, "tapArea", ctx, t.tapArea);
                ReadRef(j, "shortNote", ctx, t.shortNote);
                ReadRef(j, "longNote", ctx, t.longNote);
            });
        return true;
    }();
    (void)registered;
}

