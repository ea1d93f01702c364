#pragma once
// PrivacyPolicyUI: the privacy-policy button; visible only when PRIVACY_POLICY_URL is set, and a
// click opens that link.
#include "engine/core/Component.h"

class PrivacyPolicyUI : public engine::Component {
public:
    void Start() override;
    void OnClick();
};
