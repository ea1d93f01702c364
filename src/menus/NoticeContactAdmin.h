#pragma once
// NoticeContactAdmin: at its start looks up the player's country and shows its notice when the
// lookup succeeds with one of the comma-separated CONTACT_ADMIN_COUNTRIES. The stored country
// code is neither read nor written here.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class NoticeContactAdmin : public engine::Component {
public:
    engine::Ref<engine::GameObject> bg;

    void Start() override;
    // What the lookup answered: the notice shows for a listed country.
    void OnCountry(bool success, const std::string& countryCode);
    static bool IsListedCountry(const std::string& countryCode);
};
