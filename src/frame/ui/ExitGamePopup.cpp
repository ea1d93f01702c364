#include "frame/ui/ExitGamePopup.h"

#include "engine/platform/Application.h"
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
    if (engine::Input::GetKeyDown(BackKey)) Show();
}

void ExitGamePopup::Show() {
    if (engine::GameObject* g = gShow.get()) g->SetActive(true);
}

void ExitGamePopup::Hide() {
    if (engine::GameObject* g = gShow.get()) g->SetActive(false);
}

void ExitGamePopup::Quit() { engine::Application::Quit(); }
