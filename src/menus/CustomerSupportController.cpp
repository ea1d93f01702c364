/*
 * Runs the support screen around one shared request for the player's record. Start sends it, and
 * both of its callbacks raise isUserInformationLoaded, the flag that the form routines wait on
 * between starting and ending the fade. A form is then shown with the stored answer or, after a
 * failure, with userInformation as it was, null by default.
 */
#include "menus/CustomerSupportController.h"

#include "engine/platform/Application.h"
#include "frame/scenes/AlphaLoading.h"
#include "frame/core/GameSettings.h"
#include "menus/SubmitEmailUI.h"
#include "menus/SubmitFeedbackUI.h"
#include "services/ApplicationClient.h"
#include "services/ISupporterClient.h"

namespace {
constexpr float FadeTime = 0.5f;
}

void CustomerSupportController::Start() { GetUserInformation(); }

void CustomerSupportController::GetUserInformation() {
    // One request per screen: its answer serves every later form opening.
    if (isUserInformationLoaded || requested_) return;
    // Marked before the call, so a callback that runs at once already finds the request noted.
    requested_ = true;
    engine::Ref<CustomerSupportController> self(this);
    ApplicationClient::Instance()->SupporterClient()->GetUserInformation(
        [self](GetUserInformationResponse response) {
            // The answer can arrive after the screen is gone, so the callback goes through the Ref
            // and does nothing without a live controller.
            if (CustomerSupportController* c = self.get()) c->OnUserInformation(std::move(response));
        },
        [self] {
            if (CustomerSupportController* c = self.get()) c->OnUserInformationError();
        });
}

void CustomerSupportController::OnUserInformation(GetUserInformationResponse response) {
    isUserInformationLoaded = true;
    userInformation = std::make_shared<GetUserInformationResponse>(std::move(response));
}

// A failure counts as loaded too; otherwise a routine waiting on the flag would never reach
// EndLoading and the overlay would stay up.
void CustomerSupportController::OnUserInformationError() { isUserInformationLoaded = true; }

void CustomerSupportController::ShowFeedbackScreen() { StartCoroutine(ShowFeedbackRoutine()); }

void CustomerSupportController::ShowSubmitEmailScreen() { StartCoroutine(ShowSubmitEmailRoutine()); }

engine::Routine CustomerSupportController::ShowFeedbackRoutine() {
    AlphaLoading::Instance()->StartLoading(FadeTime);
    engine::WaitUntil loaded{[this] { return isUserInformationLoaded; }};
    co_yield loaded;
    // Ended before the form is looked up, so the overlay goes away even when no form is set.
    AlphaLoading::Instance()->EndLoading(FadeTime);
    if (SubmitFeedbackUI* form = submitFeedbackUI.get()) form->Show(userInformation);
}

engine::Routine CustomerSupportController::ShowSubmitEmailRoutine() {
    AlphaLoading::Instance()->StartLoading(FadeTime);
    engine::WaitUntil loaded{[this] { return isUserInformationLoaded; }};
    co_yield loaded;
    AlphaLoading::Instance()->EndLoading(FadeTime);
    if (SubmitEmailUI* form = submitEmailUI.get()) form->Show(userInformation);
}

void CustomerSupportController::OnClickSocialPage() { engine::Application::OpenURL(GameSettings::SUPPORT_SOCIAL_URL); }
void CustomerSupportController::OnClickShortVideo() {
    engine::Application::OpenURL(GameSettings::SUPPORT_SHORT_VIDEO_URL);
}
void CustomerSupportController::OnClickChatServer() { engine::Application::OpenURL(GameSettings::CONTACT_URL); }
void CustomerSupportController::OnClickVideoChannel() { engine::Application::OpenURL(GameSettings::SUPPORT_VIDEO_URL); }
