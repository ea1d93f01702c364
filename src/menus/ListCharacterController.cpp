#include "menus/ListCharacterController.h"

void ListCharacterController::LoadListCharacter() {
    if (isLoaded) return;
    isLoaded = true;
}
