#pragma once
// SkillContainerController: the skill bar. Show replaces every button under `container` with one
// copy of `itemPrefab` per skill, in order (each shown with the skill, the use switch and the
// callback, its scale reset); Clear removes the buttons; Hide switches the bar off.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "gameplay/assists/ISkill.h"
#include "gameplay/assists/SkillItemController.h"

class SkillContainerController : public engine::Component {
public:
    engine::Ref<engine::Transform> container;
    engine::Ref<SkillItemController> itemPrefab;

    void Show(const std::vector<std::shared_ptr<ISkill>>& skills, bool canUse,
              std::function<void(const std::shared_ptr<ISkill>&)> onUse);
    void Clear();
    void Hide();
    // The buttons under the container, in order.
    std::vector<SkillItemController*> Items() const;
};
