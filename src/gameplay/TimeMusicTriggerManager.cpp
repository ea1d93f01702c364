#include "gameplay/TimeMusicTriggerManager.h"

#include "gameplay/controller/GameController.h"

void TimeMusicTriggerManager::Update() {
    GameController* controller = GameController::THIS.get();
    if (!controller || objects().empty()) return;
    const float songTime = controller->GetCurrentTimePlay();
    // The count is taken first: a trigger may register or remove others while firing.
    const size_t count = objects().size();
    for (size_t i = 0; i < count && i < objects().size(); ++i)
        if (TimeMusicTrigger* trigger = objects()[i].get()) trigger->CheckAndTrigger(songTime);
}
