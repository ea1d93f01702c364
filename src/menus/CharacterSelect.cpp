#include "menus/CharacterSelect.h"

void CharacterSelect::Awake() {
    engine::Ref<CharacterSelect> self(this);
    if (engine::Button* next = btnNext.get()) next->onClick.AddListener([self] {
            if (CharacterSelect* c = self.get()) c->OnClickNext();
        });
}

engine::GameObject* CharacterSelect::Panel() const { return panel ? panel.get() : gameObject(); }

void CharacterSelect::Open(std::function<void()> onNext) {
    if (onNext) onNext_ = std::move(onNext);
    if (engine::Button* next = btnNext.get()) next->gameObject()->SetActive(true);
    Panel()->SetActive(true);
}

void CharacterSelect::Close() { Panel()->SetActive(false); }

bool CharacterSelect::IsOpen() const { return Panel()->activeInHierarchy(); }

void CharacterSelect::OnClickNext() {
    Close();
    if (onNext_) {
        // Copied: the action may open the panel again with another one.
        const std::function<void()> action = onNext_;
        action();
    }
}
