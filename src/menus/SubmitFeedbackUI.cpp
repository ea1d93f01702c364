#include "menus/SubmitFeedbackUI.h"

#include "engine/core/GameObject.h"

void SubmitFeedbackUI::Show(std::shared_ptr<GetUserInformationResponse> response) {
    gameObject()->SetActive(true);
    if (response && !response->email.empty())
        if (engine::InputField* field = emailInput.get()) field->setText(response->email);
}

void SubmitFeedbackUI::Hide() { gameObject()->SetActive(false); }
