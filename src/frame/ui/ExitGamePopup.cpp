/*
 * Opens a quit confirmation on the back key unless a panel claims that key. Claims are static and
 * so shared by all instances: registered questions, asked at the moment of the check, and the
 * number of the frame in which BackKeyTaken was last called.
 */
#include "frame/ui/ExitGamePopup.h"

#include "engine/platform/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

void ExitGamePopup::Awake() {
    engine::Ref<ExitGamePopup> self(this);
    if (engine::Button* yes = btnYes.get()) yes->onClick.AddListener([self] {
            if (ExitGamePopup* p = self.get()) p->Quit();
        });
    if (engine::Button* no = btnNo.get()) no->onClick.AddListener([self] {
            if (ExitGamePopup* p = self.get()) p->Hide();
        });
}

void ExitGamePopup::Update() {
    if (engine::Input::GetKeyDown(BackKey) && !IsBackKeyTaken()) Show();
}

void ExitGamePopup::Show() {
    if (engine::GameObject* g = gShow.get()) g->SetActive(true);
}

void ExitGamePopup::Hide() {
    if (engine::GameObject* g = gShow.get()) g->SetActive(false);
}

void ExitGamePopup::Quit() { engine::Application::Quit(); }

int ExitGamePopup::AddBackKeyTaker(std::function<bool()> isShowing) {
    const int handle = nextTaker_++;
    takers_[handle] = std::move(isShowing);
    return handle;
}

void ExitGamePopup::RemoveBackKeyTaker(int handle) { takers_.erase(handle); }

void ExitGamePopup::BackKeyTaken() { takenFrame_ = engine::Time::frameCount(); }

bool ExitGamePopup::IsBackKeyTakenThisFrame() { return takenFrame_ == engine::Time::frameCount(); }

bool ExitGamePopup::IsBackKeyTakenByOther(int handle) {
    // The frame number covers a panel that closed earlier in this frame and so no longer answers
    // that it is showing.
    if (takenFrame_ == engine::Time::frameCount()) return true;
    // The asker's own handle is skipped, so a showing panel does not block itself.
    for (const auto& [h, isShowing] : takers_)
        if (h != handle && isShowing && isShowing()) return true;
    return false;
}

bool ExitGamePopup::IsBackKeyTaken() {
    if (takenFrame_ == engine::Time::frameCount()) return true;
    for (const auto& [handle, isShowing] : takers_)
        if (isShowing && isShowing()) return true;
    return false;
}

void ExitGamePopup::ResetBackKeyTakers() {
    // The handle counter is not reset, so a handle from before cannot remove a taker added later.
    takers_.clear();
    takenFrame_ = -1;
}
