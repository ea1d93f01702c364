#pragma once
// CustomerSupportController: the support screen. When it starts it asks the supporter service
// once for the player's stored information (e-mail, subscription); the feedback and e-mail
// forms open behind the fade overlay once that answer (or its failure) is in, pre-filled with
// it. The social buttons open the makers' pages.
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Component.h"
#include "services/ServiceRecords.h"

class SubmitEmailUI;
class SubmitFeedbackUI;

class CustomerSupportController : public engine::Component {
public:
    engine::Ref<SubmitEmailUI> submitEmailUI;
    engine::Ref<SubmitFeedbackUI> submitFeedbackUI;
    std::shared_ptr<GetUserInformationResponse> userInformation;
    bool isUserInformationLoaded = false;

    void Start() override;

    void GetUserInformation();
    void OnUserInformation(GetUserInformationResponse response);
    void OnUserInformationError();

    void ShowFeedbackScreen();
    void ShowSubmitEmailScreen();
    void OnClickSocialPage();
    void OnClickShortVideo();
    void OnClickChatServer();
    void OnClickVideoChannel();

private:
    engine::Routine ShowFeedbackRoutine();
    engine::Routine ShowSubmitEmailRoutine();
    bool requested_ = false;
};
