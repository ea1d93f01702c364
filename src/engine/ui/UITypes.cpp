/*
 * Fills UI, rendering and animation components from the JSON of prefab templates. RegisterUITypes
 * ties each type name to a loader that receives the component, its JSON object and the prefab
 * context. Loaders for related types share helpers, so a field added to LoadGraphic or
 * LoadSelectable reaches each component that calls them. Values guarded by setters go through the
 * variants that do not notify, and a slider's limits must be in place before its value.
 */
#include "engine/ui/UITypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

using nlohmann::json;
using namespace fields;

// The anchored position is read with three components, while the other fields are plain pairs.
void LoadRectTransform(RectTransform& rt, const json& j, PrefabContext&) {
    ReadVector2(j, "anchorMin", rt.anchorMin);
    ReadVector2(j, "anchorMax", rt.anchorMax);
    ReadVector2(j, "pivot", rt.pivot);
    ReadVector3(j, "anchoredPosition", rt.anchoredPosition3D);
    // The delta adds to the span of the anchors: with anchors 0 and 1 in a parent 400 wide, a
    // delta of -20 makes the rectangle 380 wide.
    ReadVector2(j, "sizeDelta", rt.sizeDelta);
}

void LoadCanvas(Canvas& c, const json& j, PrefabContext& ctx) {
    ReadEnum(j, "renderMode", c.renderMode, {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"});
    Read(j, "sortingOrder", c.sortingOrder);
    Read(j, "overrideSorting", c.overrideSorting);
    // UILayout uses a scale of 1 for a root screen-space canvas when this is zero or negative.
    Read(j, "scaleFactor", c.scaleFactor);
    Read(j, "planeDistance", c.planeDistance);
    // Left empty, a root world-space canvas is placed through the main camera instead.
    ReadRef(j, "worldCamera", ctx, c.worldCamera);
}

// Shared by Image, RawImage and Text; it needs no prefab context because neither field refers to
// another object.
void LoadGraphic(Graphic& g, const json& j) {
    ReadColor(j, "color", g.color);
    Read(j, "raycastTarget", g.raycastTarget);
}

// The part common to Button, Toggle, Slider and InputField, whose loaders call it before reading
// their own fields.
void LoadSelectable(Selectable& s, const json& j, PrefabContext& ctx) {
    Read(j, "interactable", s.interactable);
    // When this stays empty, TintedGraphic falls back to the graphic on the same object.
    ReadRef(j, "targetGraphic", ctx, s.targetGraphic);
    // "colors": { "normalColor": ..., "disabledColor": ..., "colorMultiplier": 1, ... }; keys
    // left out keep their defaults.
    if (auto it = j.find("colors"); it != j.end() && it->is_object()) {
        // A reference, so the reads below write into the component's own block and not into a
        // copy.
        ColorBlock& c = s.colors;
        ReadColor(*it, "normalColor", c.normalColor);
        ReadColor(*it, "highlightedColor", c.highlightedColor);
        ReadColor(*it, "pressedColor", c.pressedColor);
        ReadColor(*it, "selectedColor", c.selectedColor);
        ReadColor(*it, "disabledColor", c.disabledColor);
        Read(*it, "colorMultiplier", c.colorMultiplier);
        Read(*it, "fadeDuration", c.fadeDuration);
    }
}

// Takes the base class so that the vertical and the horizontal group share one loader; each
// registration passes its concrete group on to it.
void LoadLayoutGroup(LayoutGroup& g, const json& j, PrefabContext&) {
    Read(j, "spacing", g.spacing);
    Read(j, "paddingStart", g.paddingStart);
    Read(j, "paddingEnd", g.paddingEnd);
    Read(j, "centerBlock", g.centerBlock);
}

void LoadText(Text& t, const json& j, PrefabContext&) {
    LoadGraphic(t, j);
    Read(j, "text", t.text);
    Read(j, "fontSize", t.fontSize);
    Read(j, "font", t.font);
    // The names stand in the order in which TextAnchor declares its values. LineOrigin derives row
    // and column from the enum's number, so the enum and this list have to be changed together.
    ReadEnum(j, "alignment", t.alignment,
             {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
              "LowerCenter", "LowerRight"});
    ReadEnum(j, "horizontalOverflow", t.horizontalOverflow, {"Wrap", "Overflow"});
    ReadEnum(j, "verticalOverflow", t.verticalOverflow, {"Truncate", "Overflow"});
    Read(j, "lineSpacing", t.lineSpacing);
    Read(j, "supportRichText", t.supportRichText);
}

}  // namespace

// The work sits in the initialiser of a static local, which the language runs once, even with
// several threads calling; later calls find it done and register nothing again.
void RegisterUITypes() {
    static const bool registered = [] {
        RegisterSkeletonTypes();
        ComponentRegistry::Register<RectTransform>("RectTransform", LoadRectTransform);
        ComponentRegistry::Register<Canvas>("Canvas", LoadCanvas);
        ComponentRegistry::Register<Image>("Image", [](Image& img, const json& j, PrefabContext& ctx) {
            LoadGraphic(img, j);
            ReadResource(j, "sprite", ctx, img.sprite);
            Read(j, "fillAmount", img.fillAmount);
            Read(j, "preserveAspect", img.preserveAspect);
        });
        ComponentRegistry::Register<RawImage>("RawImage", [](RawImage& img, const json& j, PrefabContext& ctx) {
            LoadGraphic(img, j);
            ReadResource(j, "texture", ctx, img.texture);
        });
        ComponentRegistry::Register<Text>("Text", LoadText);
        ComponentRegistry::Register<Button>("Button", [](Button& b, const json& j, PrefabContext& ctx) {
            LoadSelectable(b, j, ctx);
            ReadEvent(j, "onClick", ctx, b.onClick);
        });
        ComponentRegistry::Register<Toggle>("Toggle", [](Toggle& t, const json& j, PrefabContext& ctx) {
            LoadSelectable(t, j, ctx);
            // Starts from the toggle's present state, so a template without "isOn" writes that
            // same state back.
            bool on = t.isOn();
            Read(j, "isOn", on);
            // Setting the state without notifying, and before the event is read, keeps loading
            // from looking like a tap to listeners.
            t.SetIsOnWithoutNotify(on);
            ReadEvent(j, "onValueChanged", ctx, t.onValueChanged);
        });
        ComponentRegistry::Register<Slider>("Slider", [](Slider& s, const json& j, PrefabContext& ctx) {
            LoadSelectable(s, j, ctx);
            // The limits and wholeNumbers come before the value because SetValueWithoutNotify
            // clamps against them. With maxValue 10 and value 7, reading the value first would
            // clamp it to the default maximum of 1.
            Read(j, "minValue", s.minValue);
            Read(j, "maxValue", s.maxValue);
            Read(j, "wholeNumbers", s.wholeNumbers);
            // Seeded with the current value, so a template that gives only new limits still has
            // the old value clamped into them.
            float value = s.value();
            Read(j, "value", value);
            s.SetValueWithoutNotify(value);
            ReadEvent(j, "onValueChanged", ctx, s.onValueChanged);
            ReadEvent(j, "onPointerUp", ctx, s.onPointerUp);
        });
        ComponentRegistry::Register<ScrollRect>("ScrollRect", [](ScrollRect& r, const json& j, PrefabContext& ctx) {
            ReadRef(j, "content", ctx, r.content);
            ReadRef(j, "viewport", ctx, r.viewport);
            Read(j, "horizontal", r.horizontal);
            Read(j, "vertical", r.vertical);
        });
        ComponentRegistry::Register<RecyclingList>("RecyclingList", [](RecyclingList& l, const json& j, PrefabContext& ctx) {
            ReadRef(j, "scrollRect", ctx, l.scrollRect);
            Read(j, "viewportHeight", l.viewportHeight);
            Read(j, "wheelStep", l.wheelStep);
        });
        // The mask reads no fields from its template; the empty loader is there so that the type
        // name can be registered.
        ComponentRegistry::Register<RectMask2D>("RectMask2D", [](RectMask2D&, const json&, PrefabContext&) {});
        ComponentRegistry::Register<InputField>("InputField", [](InputField& f, const json& j, PrefabContext& ctx) {
            LoadSelectable(f, j, ctx);
            ReadRef(j, "textComponent", ctx, f.textComponent);
            Read(j, "characterLimit", f.characterLimit);
            // Same pattern as the toggle and slider: begin with the current text, let the template
            // replace it, then store it without notifying.
            std::string text = f.text();
            Read(j, "text", text);
            f.SetTextWithoutNotify(text);
            ReadEvent(j, "onValueChanged", ctx, f.onValueChanged);
            ReadEvent(j, "onEndEdit", ctx, f.onEndEdit);
        });
        // Sizes a template leaves out stay at the component's initial -1.
        ComponentRegistry::Register<LayoutElement>("LayoutElement", [](LayoutElement& e, const json& j, PrefabContext&) {
            Read(j, "minWidth", e.minWidth);
            Read(j, "minHeight", e.minHeight);
            Read(j, "preferredWidth", e.preferredWidth);
            Read(j, "preferredHeight", e.preferredHeight);
            Read(j, "flexibleWidth", e.flexibleWidth);
            Read(j, "flexibleHeight", e.flexibleHeight);
            Read(j, "ignoreLayout", e.ignoreLayout);
        });
        ComponentRegistry::Register<VerticalLayoutGroup>(
            "VerticalLayoutGroup", [](VerticalLayoutGroup& g, const json& j, PrefabContext& ctx) { LoadLayoutGroup(g, j, ctx); });
        ComponentRegistry::Register<HorizontalLayoutGroup>(
            "HorizontalLayoutGroup",
            [](HorizontalLayoutGroup& g, const json& j, PrefabContext& ctx) { LoadLayoutGroup(g, j, ctx); });
        ComponentRegistry::Register<Camera>("Camera", [](Camera& c, const json& j, PrefabContext&) {
            Read(j, "orthographicSize", c.orthographicSize);
            ReadColor(j, "backgroundColor", c.backgroundColor);
            Read(j, "depth", c.depth);
        });
        // "controller" names the controller resource ("Animators/GameOver"); "parameters" adds
        // parameters of its own beside the controller's, each { "name", "type" } with the type
        // "Float", "Int", "Bool" or "Trigger" (the default; an unknown type is logged and left out).
        ComponentRegistry::Register<Animator>("Animator", [](Animator& a, const json& j, PrefabContext&) {
            Read(j, "speed", a.speed);
            if (const auto it = j.find("parameters"); it != j.end() && it->is_array())
                for (const json& p : *it) {
                    // An entry that is not an object or has no string name is passed over without
                    // a log line, unlike an unknown type.
                    if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) continue;
                    const std::string type = p.value("type", std::string("Trigger"));
                    // A Trigger entry sets no type below, so it depends on the type a new
                    // parameter starts with.
                    AnimatorControllerParameter parameter{p["name"].get<std::string>()};
                    if (type == "Float") parameter.type = AnimatorControllerParameterType::Float;
                    else if (type == "Int") parameter.type = AnimatorControllerParameterType::Int;
                    else if (type == "Bool") parameter.type = AnimatorControllerParameterType::Bool;
                    else if (type != "Trigger") {
                        Debug::LogWarning("Animator: unknown parameter type '" + type + "' of '" + parameter.name + "'");
                        // Drops just this entry; the parameters after it and the controller are
                        // still loaded.
                        continue;
                    }
                    a.parameters.push_back(std::move(parameter));
                }
            // The controller comes last, when the speed and the template's own parameters are
            // already on the animator.
            if (const auto it = j.find("controller"); it != j.end() && it->is_string()) a.LoadController(it->get<std::string>());
        });
        ComponentRegistry::Register<SpriteRenderer>(
            "SpriteRenderer", [](SpriteRenderer& r, const json& j, PrefabContext& ctx) {
                ReadResource(j, "sprite", ctx, r.sprite);
                ReadColor(j, "color", r.color);
                Read(j, "sortingLayerName", r.sortingLayerName);
                Read(j, "sortingOrder", r.sortingOrder);
                Read(j, "flipX", r.flipX);
                Read(j, "flipY", r.flipY);
            });
        // A mesh's renderer: its material's named colours ("_Color", "_TintColor").
        ComponentRegistry::Register<MeshRenderer>("MeshRenderer", [](MeshRenderer& r, const json& j, PrefabContext&) {
            // The colours live in the material, so a renderer without one gets its own here. A
            // material already present is kept, and the colours are then written into it, which
            // anything else sharing it will see.
            if (!r.material) r.material = std::make_shared<Material>();
            // The JSON keys are the material's own colour names; a name the template does not
            // mention is left untouched on the material.
            for (const char* name : {Material::COLOR, Material::TINT_COLOR})
                if (j.contains(name)) {
                    // Starts from the material's present colour, giving ReadColor a defined value
                    // to work on before the result is written back.
                    Color c = r.material->GetColor(name);
                    ReadColor(j, name, c);
                    r.material->SetColor(name, c);
                }
        });
        // The value itself means nothing; it gives the static something to be initialised with.
        return true;
    }();
    (void)registered;
}

}  // namespace engine
