/*
 * Collects an address, a kind and a text, and sends them as one feedback record. The drop-down is
 * filled on first need, by Start or by the send itself, and its selected index travels as the
 * kind. Checks run in a fixed order and stop at the first failure, so one press shows one toast.
 */
#include "menus/SubmitFeedbackUI.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "frame/text/TextUtils.h"
#include "frame/ui/ToastManager.h"
#include "services/ApplicationClient.h"
#include "services/ISupporterClient.h"

const char* SubmitFeedbackUI::FeedbackTypeName(FeedbackType type) {
    switch (type) {
        case FeedbackType::Others: return "Others";
        case FeedbackType::Bug: return "Bug";
        case FeedbackType::NewFeature: return "NewFeature";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Others";
}

void SubmitFeedbackUI::Start() { EnsureOptions(); }

void SubmitFeedbackUI::EnsureOptions() {
    engine::Dropdown* dropdown = feedbackType.get();
    // Options already present are kept, which makes repeated calls harmless and avoids listing the
    // kinds twice.
    if (!dropdown || !dropdown->options.empty()) return;
    std::vector<std::string> names;
    // The order must follow the enum's values, because the index is sent as the kind: picking the
    // second entry gives 1, which is Bug.
    for (FeedbackType t : {FeedbackType::Others, FeedbackType::Bug, FeedbackType::NewFeature})
        names.emplace_back(FeedbackTypeName(t));
    dropdown->AddOptions(names);
}

void SubmitFeedbackUI::Show(std::shared_ptr<GetUserInformationResponse> response) {
    gameObject()->SetActive(true);
    if (response && !response->email.empty())
        if (engine::InputField* field = emailInput.get()) field->setText(response->email);
}

void SubmitFeedbackUI::Hide() { gameObject()->SetActive(false); }

void SubmitFeedbackUI::OnSubmitFeedback() {
    // Covers a send that comes before Start has run.
    EnsureOptions();
    const std::string email = emailInput ? emailInput->text() : std::string();
    if (!TextUtils::IsValidEmail(email)) {
        ToastManager::Instance()->showToast(InvalidEmailToast);
        return;
    }
    const std::string text = feedbackInput ? feedbackInput->text() : std::string();
    if (text.empty()) {
        ToastManager::Instance()->showToast(EmptyFeedbackToast);
        return;
    }
    SendFeedbackRequest request;
    // A missing drop-down or a negative index falls back to 0, which is Others.
    request.feedback.SetType(feedbackType ? std::max(feedbackType->value(), 0) : 0);
    request.feedback.SetContent(text);
    request.feedback.SetEmail(email);
    engine::Ref<SubmitFeedbackUI> self(this);
    ApplicationClient::Instance()->SupporterClient()->SendFeedback(
        request,
        [self](SendFeedbackResponse response) {
            // The service can answer and still refuse; its own message is then shown and the form
            // stays open. The last callback covers a request that failed without such an answer.
            if (response.Success()) {
                ToastManager::Instance()->showToast(SuccessToast);
                if (SubmitFeedbackUI* form = self.get()) form->Hide();
            } else {
                ToastManager::Instance()->showToast(response.Message());
            }
        },
        [] { ToastManager::Instance()->showToast(FailedToast); });
}
