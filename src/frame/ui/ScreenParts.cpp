/*
 * Builds user interface objects in code from a few small helpers: CreateRect makes the object,
 * AddLabel puts a text over it, and CreateButton and DialogButton combine the two. The two popup
 * builders assemble whole dialogs from these and fill the popup component's fields by hand. Both
 * keep the root inactive while its component is added and wired, and activate it last.
 */
#include "frame/ui/ScreenParts.h"

#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "frame/ui/CommonPopup.h"
#include "frame/ui/ExitGamePopup.h"
#include "frame/ui/UITemplate.h"
#include "frame/ui/UIUtils.h"

namespace screenparts {

engine::GameObject* CreateRect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                               engine::Vector2 position) {
    // With a null parent the object stays at the top level. Passing false to SetParent keeps the
    // local values instead of preserving the world placement.
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(position);
    return go;
}

engine::Text* AddLabel(engine::GameObject* go, const std::string& text) {
    // The text gets a child object of its own. In CreateButton it is the first child, which is
    // where code that relabels a button by child index finds it.
    engine::GameObject* label = UIUtils::CreateStretched("Text", go->transform());
    auto* t = label->AddComponent<engine::Text>();
    t->text = text;
    t->alignment = engine::TextAnchor::MiddleCenter;
    return t;
}

engine::Button* CreateButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector2 position, const std::string& text, engine::Text** label) {
    engine::GameObject* go = CreateRect(name, parent, size, position);
    // A panel the white label reads on.
    go->AddComponent<engine::Image>()->color = kButtonColor;
    auto* button = go->AddComponent<engine::Button>();
    engine::Text* t = AddLabel(go, text);
    // The out pointer is optional; DialogButton leaves it out because its text is final.
    if (label) *label = t;
    return button;
}

engine::Button* DialogButton(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                             engine::Vector2 position, const std::string& text) {
    engine::Button* button = CreateButton(name, parent, size, position, text);
    // Relies on CreateButton having added the Image, and only replaces its colour.
    button->GetComponent<engine::Image>()->color = kDialogButton;
    return button;
}

}  // namespace screenparts

using namespace screenparts;

void CreateCommonPopup() {
    // The packaged template wins when it carries a CommonPopup. One without that component is
    // destroyed first, so that it does not remain in the scene beside the panel built below.
    if (engine::GameObject* made = UITemplate::Instantiate(CommonPopup::TemplateResource)) {
        if (made->GetComponent<CommonPopup>()) return;
        engine::Object::Destroy(made);
    }
    engine::GameObject* root = UIUtils::CreateStretched("CommonPopup");
    // Above the screens, as the packaged template's canvas is.
    root->AddComponent<engine::Canvas>()->sortingOrder = kPopupSortingOrder;
    engine::GameObject* container = CreateRect("Container", root->transform(), {420, 360}, {0, 0});
    container->AddComponent<engine::Image>()->color = kPanelColor;
    // Deactivated before the component is added, so that activation at the end finds all the
    // fields set.
    root->SetActive(false);
    auto* popup = root->AddComponent<CommonPopup>();
    popup->container = container;
    popup->titleText = AddLabel(CreateRect("Title", container->transform(), {380, 40}, {0, 140}), "");
    popup->messageText = AddLabel(CreateRect("Message", container->transform(), {380, 180}, {0, 20}), "");
    popup->icon = CreateRect("Icon", container->transform(), {64, 64}, {0, 100})->AddComponent<engine::Image>();
    engine::Text* label = nullptr;
    // The button centres are 180 apart and each button is 160 wide, which leaves a gap of 20.
    popup->button1 = CreateButton("Button1", container->transform(), {160, 50}, {-90, -130}, "", &label);
    // `label` is reused for the second button, so it has to be copied before the next CreateButton
    // call overwrites it.
    popup->button1Text = label;
    popup->button2 = CreateButton("Button2", container->transform(), {160, 50}, {90, -130}, "", &label);
    popup->button2Text = label;
    // Only the container is hidden: the root, which carries the component, becomes active while
    // nothing is seen.
    container->SetActive(false);
    root->SetActive(true);
}

ExitGamePopup* CreateExitGamePopup() {
    engine::GameObject* root = UIUtils::CreateStretched("ExitGamePopup");
    // Inactive until the buttons and the panel are assigned, as in CreateCommonPopup.
    root->SetActive(false);
    // Above the scene's dialog (300), below the toasts.
    root->AddComponent<engine::Canvas>()->sortingOrder = 400;
    auto* exit = root->AddComponent<ExitGamePopup>();
    // The dimmed panel is a child of the root and the parent of the box, so switching this one
    // object shows or hides the whole prompt while the root stays active.
    engine::GameObject* panel = UIUtils::CreateStretched("Show", root->transform());
    panel->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0.6f};
    engine::GameObject* box = CreateRect("Box", panel->transform(), {400, 240}, {0, 0});
    box->AddComponent<engine::Image>()->color = kDialogBox;
    AddLabel(CreateRect("Question", box->transform(), {360, 100}, {0, 50}), "Quit the game?");
    // Centres 170 apart and widths of 150 again leave a gap of 20 between the buttons.
    exit->btnYes = DialogButton("Yes", box->transform(), {150, 56}, {-85, -70}, "Yes");
    exit->btnNo = DialogButton("No", box->transform(), {150, 56}, {85, -70}, "No");
    exit->gShow = panel;
    panel->SetActive(false);
    root->SetActive(true);
    return exit;
}
