/*
 * Rebuilds the skill bar from a list: the old buttons are detached first, then a copy of the
 * template is filled, parented and switched on for each skill. The container's children are the
 * only record of the buttons. Clearing and listing therefore both walk them and skip the template,
 * which may be one of them.
 */
#include "gameplay/assists/SkillContainerController.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"

void SkillContainerController::Show(const std::vector<std::shared_ptr<ISkill>>& skills, bool canUse,
                                    std::function<void(const std::shared_ptr<ISkill>&)> onUse) {
    Clear();
    engine::Transform* parent = container.get();
    SkillItemController* prefab = itemPrefab.get();
    // Clear has already run, so a missing template leaves the bar empty rather than with its old
    // buttons.
    if (!parent || !prefab) return;
    for (const std::shared_ptr<ISkill>& skill : skills) {
        SkillItemController* item = engine::Instantiate(prefab);
        if (!item) continue;
        item->Show(skill, canUse, onUse);
        item->transform()->SetParent(parent, false);
        item->transform()->setLocalScale({1, 1, 1});
        item->gameObject()->SetActive(true);
    }
}

void SkillContainerController::Clear() {
    engine::Transform* parent = container.get();
    if (!parent) return;
    // Taken off at once so the bar holds only the new buttons; destroyed at the frame's end.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        // Going down from the last index keeps the lower ones valid while children are detached:
        // of 3 children, taking off 2 leaves 0 and 1 in place.
        engine::Transform* child = parent->GetChild(i);
        // The button template may sit under the container, switched off: it stays.
        if (SkillItemController* prefab = itemPrefab.get(); prefab && child == prefab->transform()) continue;
        child->SetParent(nullptr, false);
        engine::Object::Destroy(child->gameObject());
    }
}

void SkillContainerController::Hide() { gameObject()->SetActive(false); }

std::vector<SkillItemController*> SkillContainerController::Items() const {
    std::vector<SkillItemController*> out;
    engine::Transform* parent = container.get();
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* item = parent->GetChild(i)->GetComponent<SkillItemController>();
            item && item != itemPrefab.get())
            out.push_back(item);
    return out;
}
