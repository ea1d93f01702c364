/*
 * Opens the form with what the service already knows about the player, then checks the typed
 * address on the device before asking the service to subscribe it. Show keeps the response it was
 * given, and OnSubmitEmail later compares against it, so an unchanged address never reaches the
 * service.
 */
#include "menus/SubmitEmailUI.h"

#include "engine/core/GameObject.h"
#include "frame/text/TextUtils.h"
#include "frame/ui/ToastManager.h"
#include "services/ApplicationClient.h"
#include "services/ISupporterClient.h"

void SubmitEmailUI::Show(std::shared_ptr<GetUserInformationResponse> response) {
    userInformation = std::move(response);
    gameObject()->SetActive(true);
    // An unknown or empty address leaves the field as it was, including text typed earlier.
    if (userInformation && !userInformation->email.empty())
        if (engine::InputField* field = emailInput.get()) field->setText(userInformation->email);
}

void SubmitEmailUI::Hide() { gameObject()->SetActive(false); }

void SubmitEmailUI::OnSubmitEmail() {
    const std::string email = emailInput ? emailInput->text() : std::string();
    if (!TextUtils::IsValidEmail(email)) {
        ToastManager::Instance()->showToast(InvalidEmailToast);
        return;
    }
    // Exact comparison: an address that differs only in letter case counts as new and is sent.
    if (userInformation && email == userInformation->email) {
        ToastManager::Instance()->showToast(AlreadySubmittedToast);
        return;
    }
    FollowUsRequest request;
    request.email = email;
    // The reply may arrive after the form is gone, so the callback holds a Ref and asks it again
    // before hiding.
    engine::Ref<SubmitEmailUI> self(this);
    ApplicationClient::Instance()->SupporterClient()->FollowUs(
        request,
        [self](FollowUsResponse) {
            ToastManager::Instance()->showToast(SuccessToast);
            if (SubmitEmailUI* form = self.get()) form->Hide();
        },
        [] { ToastManager::Instance()->showToast(FailedToast); });
}
