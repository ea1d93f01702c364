#pragma once
// CommonPopup: the one general dialog of a scene: a title, a message, up to four buttons with
// actions, an optional icon and an optional close-on-outside-tap. Screens reach it through
// `ins` and test it for absence first.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UI.h"

class CommonPopup : public engine::Component {
public:
    using Action = std::function<void()>;
    // The packaged dialog that scenes place when they need one.
    static constexpr const char* TemplateResource = "Prefabs/CommonPopup";

    // The dialog of the current scene; the newest one created wins.
    static inline engine::Ref<CommonPopup> ins;

    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Button> button1;
    engine::Ref<engine::Button> button2;
    engine::Ref<engine::Button> button3;
    engine::Ref<engine::Button> button4;
    engine::Ref<engine::Text> button1Text;
    engine::Ref<engine::Text> button2Text;
    engine::Ref<engine::Text> button3Text;
    engine::Ref<engine::Text> button4Text;
    Action button1Action, button2Action, button3Action, button4Action;
    engine::Ref<engine::Button> buttonClose;
    engine::Ref<engine::Image> icon;
    bool closeWhenTouchOut = false;
    std::shared_ptr<engine::Sprite> iconNoWifi;
    std::shared_ptr<engine::Sprite> iconGame;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Title and message only: the buttons keep their state and actions of the last call.
    void Show(const std::string& title, const std::string& message, bool closeWhenTouchOut);
    void Show(const std::string& title, const std::string& message, const std::string& label1, Action action1,
              bool closeWhenTouchOut);
    void Show(const std::string& title, const std::string& message, const std::string& label1, Action action1,
              const std::string& label2, Action action2, bool closeWhenTouchOut);
    void Show(const std::string& title, const std::string& message, const std::string& label1, Action action1,
              const std::string& label2, Action action2, const std::string& label3, Action action3,
              bool closeWhenTouchOut);
    void Show(const std::string& title, const std::string& message, const std::string& label1, Action action1,
              const std::string& label2, Action action2, const std::string& label3, Action action3,
              const std::string& label4, Action action4, bool closeWhenTouchOut);

    // As the matching Show, then the icon: shown with the sprite, or hidden when it is empty.
    void ShowWithIcon(const std::string& title, const std::string& message, std::shared_ptr<engine::Sprite> sprite,
                      bool closeWhenTouchOut);
    void ShowWithIcon(const std::string& title, const std::string& message, std::shared_ptr<engine::Sprite> sprite,
                      const std::string& label1, Action action1, bool closeWhenTouchOut);
    void ShowWithIcon(const std::string& title, const std::string& message, std::shared_ptr<engine::Sprite> sprite,
                      const std::string& label1, Action action1, const std::string& label2, Action action2,
                      bool closeWhenTouchOut);
    void ShowWithIcon(const std::string& title, const std::string& message, std::shared_ptr<engine::Sprite> sprite,
                      const std::string& label1, Action action1, const std::string& label2, Action action2,
                      const std::string& label3, Action action3, bool closeWhenTouchOut);
    void ShowWithIcon(const std::string& title, const std::string& message, std::shared_ptr<engine::Sprite> sprite,
                      const std::string& label1, Action action1, const std::string& label2, Action action2,
                      const std::string& label3, Action action3, const std::string& label4, Action action4,
                      bool closeWhenTouchOut);

    void Hide();
    bool IsOpen() const { return container && container->activeSelf(); }

    // Bound to the buttons: run the stored action, if any; the dialog stays open.
    void OnClickButton1();
    void OnClickButton2();
    void OnClickButton3();
    void OnClickButton4();
    // Bound to the area outside the container.
    void OnClickOutContainer();

private:
    struct ButtonSetting {
        std::string label;
        Action action;
    };
    // Title, message, flag; then buttons 1..n set and shown, the rest hidden; then opens.
    void Apply(const std::string& title, const std::string& message, bool touchOut, const ButtonSetting* buttons,
               int count, bool setButtons);
    void SetIcon(std::shared_ptr<engine::Sprite> sprite);
    engine::Button* ButtonAt(int index) const;
    engine::Text* LabelAt(int index) const;
    Action& ActionAt(int index);
    static void Run(const Action& action) {
        if (action) action();
    }
};
