/*
 * Builds the support screen and the rate prompt piece by piece in code: small helpers make rects,
 * labels, buttons, covers and forms, and the public functions put them together. OpenSupportScreen
 * and EnsureRatePopup first look for an instance already in the scene, so repeated calls reuse it
 * instead of stacking copies. A new screen is assembled under an inactive root that is activated
 * last, once its controller's pointers are filled in. Button actions reach their targets through
 * engine::Ref, so a click whose target has gone does nothing.
 */
#include "app/SupportScreens.h"

#include <functional>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI.h"
#include "engine/core/World.h"
#include "frame/ui/UIUtils.h"
#include "menus/SubmitEmailUI.h"
#include "menus/SubmitFeedbackUI.h"
#include "services/CloudBannerSlots.h"

namespace app {

namespace {

// Above the settings screen (150), below the scene's dialog (300).
constexpr int kSupportSortingOrder = 200;
// Above the scene's dialog, below the exit confirmation (400).
constexpr int kRateSortingOrder = 320;

// The alpha of 0.7 lets the screen below show through a cover, while the box on it is opaque.
constexpr engine::Color kDim{0, 0, 0, 0.7f};
constexpr engine::Color kBox{0.16f, 0.17f, 0.22f, 1.0f};
constexpr engine::Color kButton{0.22f, 0.45f, 0.85f, 1.0f};
constexpr engine::Color kField{0.92f, 0.92f, 0.95f, 1.0f};
constexpr engine::Color kFieldText{0.1f, 0.1f, 0.12f, 1.0f};

// Only size and position are set; anchors and pivot keep the RectTransform's defaults, and the
// offsets in this file are laid out for those.
engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                         engine::Vector2 position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(position);
    return go;
}

// The text gets a stretched child of its own, so it follows the size of `go` and stays apart from
// the Image that buttons and fields carry. The component is returned so that callers can recolour
// it or bind it to a field.
engine::Text* Label(engine::GameObject* go, const std::string& value) {
    auto* t = UIUtils::CreateStretched("Text", go->transform())->AddComponent<engine::Text>();
    t->text = value;
    t->alignment = engine::TextAnchor::MiddleCenter;
    return t;
}

// A blue button whose first child is its label.
engine::Button* Button(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                       engine::Vector2 position, const std::string& caption, std::function<void()> action = {}) {
    engine::GameObject* go = Rect(name, parent, size, position);
    go->AddComponent<engine::Image>()->color = kButton;
    auto* button = go->AddComponent<engine::Button>();
    Label(go, caption);
    // An empty std::function tests false, so leaving out `action` gives a button with no listener,
    // as the rate prompt's Yes and No need.
    if (action) button->onClick.AddListener(std::move(action));
    return button;
}

// A full-screen dimmed cover (it takes the touches meant for what lies below) with a dark box.
engine::GameObject* Cover(const std::string& name, engine::Transform* parent, engine::Vector2 boxSize,
                          engine::GameObject** box) {
    engine::GameObject* cover = UIUtils::CreateStretched(name, parent);
    cover->AddComponent<engine::Image>()->color = kDim;
    *box = Rect("Box", cover->transform(), boxSize, {0, 0});
    (*box)->AddComponent<engine::Image>()->color = kBox;
    // Callers need both objects: the cover carries the form or popup component and is what gets
    // hidden or moved, and the box, its child, is the parent for the contents.
    return cover;
}

// A one-line e-mail field: a light panel with dark letters, focused by a tap.
engine::InputField* EmailField(engine::Transform* parent, engine::Vector2 position) {
    engine::GameObject* go = Rect("Email", parent, {400, 50}, position);
    go->AddComponent<engine::Image>()->color = kField;
    auto* field = go->AddComponent<engine::InputField>();
    field->characterLimit = 254;
    engine::Text* t = Label(go, "");
    t->color = kFieldText;
    field->textComponent = t;
    return field;
}

// Binds a method to a button without keeping a raw pointer: the Ref is asked again at each click,
// and a target that is gone makes the click a no-op.
template <class T>
std::function<void()> Call(T* target, void (T::*method)()) {
    engine::Ref<T> ref(target);
    return [ref, method] {
        if (T* t = ref.get()) (t->*method)();
    };
}

// A form of the support screen: a caption, the e-mail field and its buttons, hidden.
template <class Form>
Form* CreateForm(const std::string& name, engine::Transform* parent, const std::string& caption) {
    engine::GameObject* box = nullptr;
    engine::GameObject* cover = Cover(name, parent, {460, 300}, &box);
    // Hidden by its own flag before the form component is added, so activating the screen's root
    // later does not bring the form up with it.
    cover->SetActive(false);
    auto* form = cover->AddComponent<Form>();
    Label(Rect("Caption", box->transform(), {420, 60}, {0, 95}), caption);
    form->emailInput = EmailField(box->transform(), {0, 20});
    // Form is named explicitly because &Form::Hide has the base class's type when Hide is
    // inherited; deducing T from both arguments would then give two different answers and fail to
    // compile.
    Button("Close", box->transform(), {150, 52}, {85, -90}, "Close", Call<Form>(form, &Form::Hide));
    return form;
}

// The feedback form: the e-mail field, the kind's drop-down, the text field and its buttons.
SubmitFeedbackUI* CreateFeedbackForm(engine::Transform* parent) {
    engine::GameObject* box = nullptr;
    engine::GameObject* cover = Cover("SubmitFeedback", parent, {460, 440}, &box);
    cover->SetActive(false);
    auto* form = cover->AddComponent<SubmitFeedbackUI>();
    Label(Rect("Caption", box->transform(), {420, 50}, {0, 180}), "Feedback");
    form->emailInput = EmailField(box->transform(), {0, 120});
    engine::GameObject* kind = Rect("FeedbackType", box->transform(), {400, 50}, {0, 55});
    kind->AddComponent<engine::Image>()->color = kField;
    auto* dropdown = kind->AddComponent<engine::Dropdown>();
    // This label doubles as the drop-down's caption, so it starts empty. No options are added
    // here.
    engine::Text* caption = Label(kind, "");
    caption->color = kFieldText;
    dropdown->captionText = caption;
    // A plain letter serves as the arrow. It is a separate child near the right edge, so a change
    // of the caption leaves it alone.
    Label(Rect("Arrow", kind->transform(), {40, 50}, {175, 0}), "v")->color = kFieldText;
    form->feedbackType = dropdown;
    engine::GameObject* textBox = Rect("FeedbackText", box->transform(), {400, 110}, {0, -45});
    textBox->AddComponent<engine::Image>()->color = kField;
    auto* text = textBox->AddComponent<engine::InputField>();
    text->characterLimit = 1000;
    engine::Text* shown = Label(textBox, "");
    shown->color = kFieldText;
    shown->fontSize = 18;
    // What the player types must appear as typed; with rich text on, tags in the feedback would be
    // taken as formatting.
    shown->supportRichText = false;
    text->textComponent = shown;
    form->feedbackInput = text;
    Button("Submit", box->transform(), {150, 52}, {-85, -160}, "Send", Call(form, &SubmitFeedbackUI::OnSubmitFeedback));
    Button("Close", box->transform(), {150, 52}, {85, -160}, "Close", Call<SubmitFeedbackUI>(form, &SubmitFeedbackUI::Hide));
    return form;
}

}  // namespace

// Close only deactivates the root, so a later call finds the hidden screen and activates it again
// without rebuilding anything.
CustomerSupportController* OpenSupportScreen() {
    if (auto* existing = engine::FindObjectOfType<CustomerSupportController>(true)) {
        existing->gameObject()->SetActive(true);
        return existing;
    }
    engine::GameObject* root = UIUtils::CreateStretched("SupportScreen");
    // Stays inactive until both form pointers of the controller are set below; otherwise the
    // screen would be live while ShowFeedbackScreen and ShowSubmitEmailScreen had no form to work
    // with.
    root->SetActive(false);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSupportSortingOrder;
    auto* support = root->AddComponent<CustomerSupportController>();
    engine::GameObject* box = nullptr;
    engine::GameObject* cover = Cover("Panel", root->transform(), {460, 640}, &box);
    // The cloud promotional banner of the support screen, under the box.
    CreateSupportCloudBanner(cover->transform(), {0, -400});
    Label(Rect("Title", box->transform(), {420, 60}, {0, 270}), "Support");
    struct Entry {
        const char* name;
        const char* caption;
        void (CustomerSupportController::*method)();
    };
    const Entry entries[] = {
        {"Feedback", "Send feedback", &CustomerSupportController::ShowFeedbackScreen},
        {"Newsletter", "Newsletter", &CustomerSupportController::ShowSubmitEmailScreen},
        {"SocialPage", "Social page", &CustomerSupportController::OnClickSocialPage},
        {"ShortVideo", "Short videos", &CustomerSupportController::OnClickShortVideo},
        {"ChatServer", "Chat server", &CustomerSupportController::OnClickChatServer},
        {"VideoChannel", "Video channel", &CustomerSupportController::OnClickVideoChannel},
    };
    // The six rows land at y 190, 122, 54, -14, -82 and -150: 56 for a button and 12 for the gap.
    // A seventh would land at -218, only 52 above Close at -270, and overlap it, so another entry
    // needs a new layout.
    float y = 190;
    for (const Entry& e : entries) {
        Button(e.name, box->transform(), {320, 56}, {0, y}, e.caption, Call(support, e.method));
        y -= 68;
    }
    // Call takes only methods without arguments, so this SetActive(false) needs its own lambda,
    // with the same check through a Ref.
    engine::Ref<engine::GameObject> rootRef(root);
    Button("Close", box->transform(), {200, 56}, {0, -270}, "Close", [rootRef] {
        if (engine::GameObject* go = rootRef.get()) go->SetActive(false);
    });

    auto* email = CreateForm<SubmitEmailUI>("SubmitEmail", root->transform(), "Your e-mail for our news");
    // CreateForm returns just the form, so its box is reached as the parent of the e-mail field.
    // This holds while EmailField puts the field directly under the box. At x -85 and 85 the two
    // 150-wide buttons leave a gap of 20.
    Button("Submit", email->emailInput->transform()->parent(), {150, 52}, {-85, -90}, "Submit",
           Call(email, &SubmitEmailUI::OnSubmitEmail));
    support->submitEmailUI = email;
    support->submitFeedbackUI = CreateFeedbackForm(root->transform());
    root->SetActive(true);
    return support;
}

// Returns an existing prompt untouched, whether it is on the screen or not; bringing it up is left
// to OpenRatePopup.
RatePopup* EnsureRatePopup() {
    if (auto* existing = engine::FindObjectOfType<RatePopup>(true)) return existing;
    engine::GameObject* root = UIUtils::CreateStretched("RatePopup");
    root->SetActive(false);
    root->AddComponent<engine::Canvas>()->sortingOrder = kRateSortingOrder;
    // The two places the prompt jumps between: on the screen, and a screen height below it.
    auto* showPos = Rect("ShowPos", root->transform(), {0, 0}, {0, 0})->GetComponent<engine::RectTransform>();
    auto* hidePos = Rect("HidePos", root->transform(), {0, 0}, {0, -2000})->GetComponent<engine::RectTransform>();
    engine::GameObject* box = nullptr;
    engine::GameObject* cover = Cover("Panel", root->transform(), {460, 300}, &box);
    // The cover starts at the same offset as HidePos, so activating the root below does not put
    // the prompt on the screen. It is hidden by position, not by SetActive.
    cover->GetComponent<engine::RectTransform>()->setAnchoredPosition({0, -2000});
    // The component sits on the cover and not on the root, because the two position markers are
    // the cover's siblings and must stay put while it moves.
    auto* popup = cover->AddComponent<RatePopup>();
    popup->hidePos = hidePos;
    popup->showPos = showPos;
    popup->status = Label(Rect("Status", box->transform(), {420, 150}, {0, 55}), "");
    // Neither caption nor action is given here; the popup receives the buttons themselves.
    popup->btnYes = Button("Yes", box->transform(), {190, 56}, {-105, -95}, "");
    popup->btnNo = Button("No", box->transform(), {190, 56}, {105, -95}, "");
    root->SetActive(true);
    return popup;
}

RatePopup* OpenRatePopup() {
    RatePopup* popup = EnsureRatePopup();
    // The question is set before the prompt is shown, so it does not appear with empty texts or an
    // earlier question. Each opening starts the chain again.
    popup->ShowLikeQuestion();
    popup->showPopup();
    return popup;
}

}  // namespace app
