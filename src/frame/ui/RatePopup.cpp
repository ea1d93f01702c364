/*
 * Runs a chain of questions over one status text and one pair of buttons. Each step calls Ask,
 * which rewrites the texts and rebinds the buttons, and the follow-up steps then call ReShow so
 * that the panel briefly leaves before the new question appears. The stored rating is consulted by
 * RandomShow alone; the other show methods work regardless of it.
 */
#include "frame/ui/RatePopup.h"

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Transform.h"
#include "frame/core/GameSettings.h"

namespace {

void SetLabel(engine::Button* button, const char* label) {
    // The label has to be on the button's first child; otherwise the button keeps the text it has.
    if (!button || button->transform()->childCount() == 0) return;
    if (auto* text = button->transform()->GetChild(0)->GetComponent<engine::Text>()) text->text = label;
}

}  // namespace

bool RatePopup::IsRated() { return engine::PlayerPrefs::GetInt(RATED_KEY, 0) == 1; }

void RatePopup::Start() {
    Popup::Start();
    ShowLikeQuestion();
}

void RatePopup::RandomShow() {
    const bool rated = IsRated();
    engine::Debug::Log(std::string(RateLogLine) + (rated ? "True" : "False"));
    if (rated) return;
    if (engine::Random::Range(0, 3) == 0) {
        // Prepared again before showing, since an earlier round may have left the second question
        // on the buttons.
        ShowLikeQuestion();
        showPopup();
    }
}

void RatePopup::Ask(const char* yesLabel, const char* noLabel, const char* text, void (RatePopup::*onYes)(),
                    void (RatePopup::*onNo)()) {
    SetLabel(btnYes.get(), yesLabel);
    SetLabel(btnNo.get(), noLabel);
    if (engine::Text* t = status.get()) t->text = text;
    // The listeners hold a reference and test it on each click instead of capturing a bare `this`.
    engine::Ref<RatePopup> self(this);
    if (engine::Button* yes = btnYes.get()) {
        // Without this the previous step's handler would stay bound, and a yes to the second
        // question would run ShowLike again along with RateNow.
        yes->onClick.RemoveAllListeners();
        yes->onClick.AddListener([self, onYes] {
            if (RatePopup* p = self.get()) (p->*onYes)();
        });
    }
    if (engine::Button* no = btnNo.get()) {
        no->onClick.RemoveAllListeners();
        no->onClick.AddListener([self, onNo] {
            if (RatePopup* p = self.get()) (p->*onNo)();
        });
    }
}

void RatePopup::ShowLikeQuestion() {
    Ask(LikeQuestionYes, LikeQuestionNo, enjoy, &RatePopup::ShowLike, &RatePopup::NotRate);
}

void RatePopup::ShowLike() {
    Ask(LikeYes, LikeNo, like, &RatePopup::RateNow, &RatePopup::RemindLater);
    ReShow();
}

void RatePopup::showUnlike() {
    Ask(UnlikeYes, UnlikeNo, dont_like, &RatePopup::RateNow, &RatePopup::RemindLater);
    ReShow();
}

void RatePopup::RateNow() {
    hidePopup();
    engine::Application::OpenURL(GameSettings::GetStoreUrl());
    engine::PlayerPrefs::SetInt(RATED_KEY, 1);
}

void RatePopup::RemindLater() {
    hidePopup();
    // Both conditions must hold; in any other scene or on any other platform the prompt just
    // closes.
    if (engine::SceneManager::GetActiveScene().name == QuitSceneName && engine::Application::platform() == "Android")
        engine::Application::Quit();
}

void RatePopup::NotRate() { hidePopup(); }
