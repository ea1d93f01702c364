#pragma once
// ExitGamePopup: the exit confirmation of the back key (Escape in the window). When created it
// binds its yes button to quitting the application and its no button to Hide; every frame in
// which the back key went down it shows gShow. Keep the component on an object that stays
// active: gShow is the part that shows and hides.
//
// Panels over the screen that the back key closes (a full-screen banner) take the key while
// they show: each registers a question "am I showing?"; while one answers yes, and in the
// frame in which one was closed by the key, the back key does not ask to quit.
#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"

class ExitGamePopup : public engine::Component {
public:
    static constexpr const char* BackKey = "escape";

    engine::Ref<engine::Button> btnYes;
    engine::Ref<engine::Button> btnNo;
    engine::Ref<engine::GameObject> gShow;

    void Awake() override;
    void Update() override;
    void Show();
    void Hide();
    // The yes button's action.
    void Quit();

    // Registers a panel that takes the back key while `isShowing` says so; returns its handle.
    static int AddBackKeyTaker(std::function<bool()> isShowing);
    static void RemoveBackKeyTaker(int handle);
    // A panel was closed by the back key in this frame.
    static void BackKeyTaken();
    // Whether the back key of this frame belongs to such a panel.
    static bool IsBackKeyTaken();
    // Whether the back key of this frame belongs to a panel other than the taker `handle`: one
    // closed by the key in this frame, or another taker that is showing.
    static bool IsBackKeyTakenByOther(int handle);
    // Whether a panel was closed by the back key in this frame (the askers not counted).
    static bool IsBackKeyTakenThisFrame();
    // No takers (process reset).
    static void ResetBackKeyTakers();

private:
    static inline std::map<int, std::function<bool()>> takers_;
    static inline int nextTaker_ = 1;
    static inline int takenFrame_ = -1;
};
