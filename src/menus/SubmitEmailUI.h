#pragma once
// SubmitEmailUI: the newsletter form of the support screen. A valid address that is not the one
// already known is sent to the supporter service (follow-us); the outcome shows as a toast.
// The toasts are not translated.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/InputField.h"
#include "engine/core/Object.h"
#include "services/ServiceRecords.h"

class SubmitEmailUI : public engine::Component {
public:
    static constexpr const char* InvalidEmailToast = "Please submit your correct email!";
    static constexpr const char* AlreadySubmittedToast = "Your email is already submitted";
    static constexpr const char* SuccessToast = "Success!";
    static constexpr const char* FailedToast = "Submit failed, please try again!";

    engine::Ref<engine::InputField> emailInput;
    // The response the form was shown with; a successful subscription does not change it.
    std::shared_ptr<GetUserInformationResponse> userInformation;

    void Show(std::shared_ptr<GetUserInformationResponse> response);
    void Hide();
    // The submit button.
    void OnSubmitEmail();
};
