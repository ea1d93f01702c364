#include "app/SettingsScreen.h"

#include <functional>
#include <string>

#include "app/SupportScreens.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "engine/core/World.h"
#include "frame/ui/LanguageSettingPopup.h"
#include "frame/ui/SettingController.h"
#include "frame/ui/UITemplate.h"
#include "frame/ui/UIUtils.h"

namespace app {

namespace {

constexpr const char* kTemplate = "Prefabs/SettingsScreen";
constexpr const char* kLanguageTemplate = "Prefabs/LanguageSettingPopup";

engine::GameObject* Find(engine::GameObject* root, const std::string& path) {
    if (path.empty()) return root;
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// Adds a run-time action to the button at `path`; a template without it is logged.
void OnClick(engine::GameObject* root, const std::string& path, std::function<void()> action) {
    engine::GameObject* go = Find(root, path);
    engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        engine::Debug::LogWarning(std::string(kTemplate) + ": no button at '" + path + "'");
        return;
    }
    button->onClick.AddListener(std::move(action));
}

// Shows or hides the object at `path` of the screen (held by reference: the screen may go).
std::function<void()> SetShown(engine::GameObject* root, const std::string& path, bool shown) {
    engine::Ref<engine::GameObject> target(Find(root, path));
    return [target, shown] {
        if (engine::GameObject* go = target.get()) go->SetActive(shown);
    };
}

// Hides its object when the back key goes down while it shows (the debug section).
class BackKeyHides : public engine::Component {
public:
    void Update() override {
        if (engine::Input::GetKeyDown("escape")) gameObject()->SetActive(false);
    }
};

// The language list over the screen, made on first use, with a Done button at the foot of its
// panel that closes it (closing it refreshes the settings screen's labels). The list gives the
// button its room: it ends above it.
void OpenLanguagePopup() {
    if (LanguageSettingPopup* popup = engine::FindObjectOfType<LanguageSettingPopup>(true)) {
        popup->gameObject()->SetActive(true);
        return;
    }
    engine::GameObject* made = UITemplate::Instantiate(kLanguageTemplate);
    if (!made) return;
    engine::Transform* panel = made->transform()->Find("Panel");
    constexpr float kFoot = 72.0f;
    // The panel grows by the foot, so the list keeps its full height.
    if (auto* panelRect = panel ? panel->gameObject()->GetComponent<engine::RectTransform>() : nullptr)
        panelRect->sizeDelta.y += kFoot;
    if (engine::Transform* list = panel ? panel->Find("List") : nullptr)
        if (auto* listRect = list->gameObject()->GetComponent<engine::RectTransform>())
            listRect->setOffsetMin({listRect->offsetMin().x, listRect->offsetMin().y + kFoot});
    engine::GameObject* done = engine::GameObject::Create("Done");
    done->transform()->SetParent(panel ? panel : made->transform(), false);
    auto* rt = done->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.0f};
    rt->pivot = {0.5f, 0.0f};
    rt->sizeDelta = {200, 48};
    rt->setAnchoredPosition({0, (kFoot - 48.0f) / 2.0f});
    done->AddComponent<engine::Image>()->color = {0.26f, 0.3f, 0.44f, 1};
    auto* button = done->AddComponent<engine::Button>();
    engine::GameObject* label = UIUtils::CreateStretched("Text", done->transform());
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Done";
    text->alignment = engine::TextAnchor::MiddleCenter;
    engine::Ref<engine::GameObject> popupObject(made);
    button->onClick.AddListener([popupObject] {
        if (engine::GameObject* go = popupObject.get()) go->SetActive(false);
    });
}

}  // namespace

engine::GameObject* OpenSettingsScreen() {
    if (SettingController* existing = engine::FindObjectOfType<SettingController>(true)) {
        if (engine::GameObject* debug = existing->debugObject.get()) debug->SetActive(false);
        existing->gameObject()->SetActive(true);
        return existing->gameObject();
    }
    engine::GameObject* root = UITemplate::Instantiate(kTemplate);
    if (!root) return nullptr;
    engine::Ref<engine::GameObject> debug(Find(root, "Panel/Debug"));
    // Closing the screen closes its debug section too, so a later opening shows every row.
    OnClick(root, "Panel/Close", [hide = SetShown(root, "", false), debug] {
        if (engine::GameObject* go = debug.get()) go->SetActive(false);
        hide();
    });
    OnClick(root, "Panel/Calibrate/OpenClickTest", SetShown(root, "AdjustLatency", true));
    OnClick(root, "Panel/Calibrate/OpenSongCheck", SetShown(root, "MusicDelay", true));
    OnClick(root, "AdjustLatency/Buttons/CloseClickTest", SetShown(root, "AdjustLatency", false));
    OnClick(root, "Panel/Language/OpenLanguage", OpenLanguagePopup);
    OnClick(root, "Panel/Links/Support", [] { OpenSupportScreen(); });
    OnClick(root, "Panel/Links/RateUs", [] { OpenRatePopup(); });
    // Made with the screen, so it has started before the player first asks for it.
    EnsureRatePopup();
    OnClick(root, "Panel/Data/ToggleDebug", [debug] {
        if (engine::GameObject* go = debug.get()) go->SetActive(!go->activeSelf());
    });
    OnClick(root, "Panel/Debug/CloseDebug", SetShown(root, "Panel/Debug", false));
    if (engine::GameObject* go = debug.get()) go->AddComponent<BackKeyHides>();
    return root;
}

}  // namespace app
