#include "gameplay/assists/LuckyItemScene.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "gameplay/assists/LuckyItemController.h"
#include "gameplay/assists/LuckyItemManager.h"
#include "gameplay/assists/LuckyStarBoostItem.h"
#include "gameplay/assists/LuckyStarItem.h"
#include "gameplay/assists/LuckyStarItemController.h"

namespace {

constexpr const char* kLuckyStarPrefab = "Prefabs/LuckyStar";
constexpr const char* kLuckyStarBoostPrefab = "Prefabs/LuckyStarBoost";

// The packaged template, hidden under the controller's object, with the scene's mode.
template <class Item>
Item* CreateTemplate(const char* resource, LuckyItemController* controller, GameMode mode) {
    const std::shared_ptr<engine::Prefab> prefab = engine::Resources::TryLoad<engine::Prefab>(resource);
    if (!prefab) return nullptr;
    engine::GameObject* made = engine::Instantiate(*prefab, controller->transform());
    if (!made) return nullptr;
    made->SetActive(false);
    Item* item = made->GetComponent<Item>();
    if (item) item->gameMode = mode;
    return item;
}

engine::GameObject* CreateChild(const char* name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetParent(parent, false);
    return object;
}

}  // namespace

LuckyItemManager* CreateLuckyItems(GameMode mode) {
    engine::GameObject* root = engine::GameObject::Create("LuckyItemManager");
    auto* manager = root->AddComponent<LuckyItemManager>();

    // Stars dropped by health losses: likelier the lower the health, at most three a song; one
    // tapped doubles half the points and forgives wrong taps for ten seconds.
    auto* stars = CreateChild("LuckyStars", root->transform())->AddComponent<LuckyStarItemController>();
    stars->itemInfo.type = LuckyItemType::LuckyStar;
    stars->itemInfo.numberItemMax = 3;
    stars->itemInfo.timeActivating = 10.0f;
    stars->itemInfo.scoreBoostRate = 0.5f;
    stars->itemInfo.isNotLoseHpWhenTouchWrong = true;
    stars->percentHp1 = 60;
    stars->percentHp2 = 30;
    stars->itemInfo.itemPrefab = CreateTemplate<LuckyStarItem>(kLuckyStarPrefab, stars, mode);
    manager->luckyItemsController.emplace_back(stars);

    // The bought star: always handed out when asked, once; tapped, it adds half the points and
    // spares every health loss for fifteen seconds.
    auto* boost = CreateChild("LuckyStarBoost", root->transform())->AddComponent<LuckyItemController>();
    boost->itemInfo.type = LuckyItemType::LuckyStarItemBoost;
    boost->itemInfo.numberItemMax = 1;
    boost->itemInfo.probabilityActive = 100;
    boost->itemInfo.timeActivating = 15.0f;
    boost->itemInfo.scoreBoostRate = 0.5f;
    boost->itemInfo.isNotLoseHpWhenTouchWrong = true;
    boost->itemInfo.isNotLoseHPWhenMissNote = true;
    boost->itemInfo.itemPrefab = CreateTemplate<LuckyStarBoostItem>(kLuckyStarBoostPrefab, boost, mode);
    manager->luckyItemsController.emplace_back(boost);
    return manager;
}
