#pragma once
// SubmitFeedbackUI: the feedback form of the support screen. Show opens it and fills in the
// player's known e-mail address; the feedback text, its kind and the sending are not built yet.
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/InputField.h"
#include "engine/core/Object.h"
#include "services/ServiceRecords.h"

class SubmitFeedbackUI : public engine::Component {
public:
    engine::Ref<engine::InputField> emailInput;

    // Activates the form; a response with a non-empty e-mail fills the e-mail field.
    void Show(std::shared_ptr<GetUserInformationResponse> response);
    void Hide();
};
