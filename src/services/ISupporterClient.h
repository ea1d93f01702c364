/*
 * Abstract interface whose calls return nothing and report through one of two callbacks, a typed
 * answer or a bare failure.
 */
#pragma once
// The supporter cloud function: feedback, newsletter sign-up and the player's newsletter state.
#include <functional>

#include "services/ServiceRecords.h"

class ISupporterClient {
public:
    virtual ~ISupporterClient() = default;
    virtual void SendFeedback(const SendFeedbackRequest& request, std::function<void(SendFeedbackResponse)> onSuccess,
                              std::function<void()> onFailed) = 0;
    virtual void FollowUs(const FollowUsRequest& request, std::function<void(FollowUsResponse)> onSuccess,
                          std::function<void()> onFailed) = 0;
    // Takes no request record, so the implementation itself has to supply whatever identifies the
    // player.
    virtual void GetUserInformation(std::function<void(GetUserInformationResponse)> onSuccess,
                                    std::function<void()> onFailed) = 0;
};
