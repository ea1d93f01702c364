#pragma once
// SubmitFeedbackUI: the feedback form of the support screen: an e-mail address, the kind of
// feedback from a drop-down list (its selected index is the kind) and the text. Show opens it
// and fills in the player's known e-mail address. The send button checks the address and the
// text, sends the feedback to the supporter service and shows the outcome as a toast; only a
// successful send closes the form, and the inputs stay as typed otherwise. The toasts are not
// translated.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "services/ServiceRecords.h"

enum class FeedbackType { Others = 0, Bug = 1, NewFeature = 2 };

class SubmitFeedbackUI : public engine::Component {
public:
    static constexpr const char* InvalidEmailToast = "Please submit your correct email!";
    static constexpr const char* EmptyFeedbackToast = "Please input your feedback!";
    static constexpr const char* SuccessToast = "Success!";
    static constexpr const char* FailedToast = "Submit feedback failed, please try again!";

    engine::Ref<engine::InputField> emailInput;
    engine::Ref<engine::InputField> feedbackInput;
    engine::Ref<engine::Dropdown> feedbackType;

    // The kinds' names, in order: the drop-down's options.
    static const char* FeedbackTypeName(FeedbackType type);

    // Fills the drop-down with one option per kind.
    void Start() override;
    // Activates the form; a response with a non-empty e-mail fills the e-mail field.
    void Show(std::shared_ptr<GetUserInformationResponse> response);
    void Hide();
    // The send button.
    void OnSubmitFeedback();

private:
    void EnsureOptions();
};
