/*
 * Keeps an object's visibility in a stored integer: Start reads it, Click writes 0 and hides the
 * object at once, and ResetClick removes the entry.
 */
#include "frame/ui/OneTimeClick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/platform/PlayerPrefs.h"

OneTimeClick::OneTimeClick() {
    static const bool registered = [] {
        engine::Messages::Register<OneTimeClick>("Click", &OneTimeClick::Click);
        engine::Messages::Register<OneTimeClick>("ResetClick", &OneTimeClick::ResetClick);
        return true;
    }();
    (void)registered;
}

void OneTimeClick::Start() {
    if (key.empty()) key = gameObject()->name();
    // A missing entry reads as 1, so an element nobody has clicked is shown.
    gameObject()->SetActive(engine::PlayerPrefs::GetInt(key, 1) > 0);
}

void OneTimeClick::Click() {
    // Repeated in each method so that the key is filled in even when a message arrives before
    // Start.
    if (key.empty()) key = gameObject()->name();
    engine::PlayerPrefs::SetInt(key, 0);
    gameObject()->SetActive(false);
}

void OneTimeClick::ResetClick() {
    if (key.empty()) key = gameObject()->name();
    // The object is not reactivated here; the default of 1 counts when Start next reads the key.
    engine::PlayerPrefs::DeleteKey(key);
}
