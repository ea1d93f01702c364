/*
 * Plugs the food mode into the engine and builds its table scene. RegisterFoodMode registers the
 * list resource, the plate component and two scene builders, which run when their scenes are
 * loaded. BuildFoodGameScene takes the shared game scene with the food mode's own controller,
 * music and HUD, then gives the controller its plates and foods. The plates come from the packaged
 * prefab, or are made in code when it yields none. Registration has to come before the scene is
 * loaded, since the prefab's plates and the food list are read through the types registered here.
 */
#include "modes/food/RegisterFood.h"

#include <memory>
#include <string>

#include "engine/core/FeatureRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/scene/Resources.h"
#include "engine/core/Log.h"
#include "frame/scenes/SceneController.h"
#include "gameplay/GameScenes.h"
#include "gameplay/screens/GameUI.h"
#include "modes/food/Disk.h"
#include "modes/food/FoodGameController.h"
#include "modes/food/FoodGameResultController.h"
#include "modes/food/FoodGameUI.h"
#include "modes/food/FoodList.h"
#include "modes/food/FoodMusicController.h"
#include "modes/food/RiloGameResultFood.h"
#include "progression/ResultScenes.h"
#include "frame/core/GameModeInfo.h"

namespace {

// A one-colour square sprite of the plate's size (100 pixels a unit).
std::shared_ptr<engine::Sprite> SquareSprite(engine::Color32 colour, int pixels) {
    auto texture = std::make_shared<engine::Texture2D>(pixels, pixels);
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) texture->SetPixel(x, y, colour);
    return engine::Sprite::Create(texture, {0, 0, static_cast<float>(pixels), static_cast<float>(pixels)});
}

engine::GameObject* Child(const std::string& name, engine::Transform* parent, engine::Vector3 position) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // The position set next is local, so it counts from the parent, or from the world's origin
    // when there is no parent.
    if (parent) go->transform()->SetParent(parent, false);
    go->transform()->setLocalPosition(position);
    return go;
}

// One plate: the plate itself (tapped through its collider), the food picture on it, hidden,
// and the cover over both.
Disk* CreatePlate(int index, engine::Transform* table, const std::shared_ptr<engine::Sprite>& plate,
                  const std::shared_ptr<engine::Sprite>& cover) {
    using namespace foodtable;
    // Three plates to a row, filled row by row: index 4 takes column 4 % 3 = 1 and row 4 / 3 = 1.
    // A larger plate count needs a row position for each further three.
    const engine::Vector3 at{kPlateColumnsX[index % 3], kPlateRowsY[index / 3], 0};
    engine::GameObject* go = Child("Disk" + std::to_string(index), table, at);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = plate;
    // The orders 5, 6 and 7 stack plate, food and cover, so a closed cover is drawn over the food.
    renderer->sortingOrder = 5;
    go->AddComponent<engine::BoxCollider2D>()->size = {kPlateSize, kPlateSize};
    auto* disk = go->AddComponent<Disk>();
    engine::GameObject* food = Child("Food", go->transform(), {0, 0, 0});
    auto* picture = food->AddComponent<engine::SpriteRenderer>();
    picture->sortingOrder = 6;
    food->SetActive(false);
    // Disk reaches its picture and cover through these two references; LoadDisk fills the same two
    // for a prefab's plate, so both kinds of table give equally wired plates.
    disk->sprFood = picture;
    engine::GameObject* up = Child("DiskUp", go->transform(), {0, 0.05f, 0});
    auto* lid = up->AddComponent<engine::SpriteRenderer>();
    lid->sprite = cover;
    lid->sortingOrder = 7;
    disk->diskUp = up;
    return disk;
}

// A plate of a table prefab: its cover and its food picture.
void LoadDisk(Disk& disk, const nlohmann::json& j, engine::PrefabContext& ctx) {
    // The names are the keys used in the prefab's data, so renaming one here means changing the
    // stored tables as well.
    engine::fields::ReadRef(j, "diskUp", ctx, disk.diskUp);
    engine::fields::ReadRef(j, "sprFood", ctx, disk.sprFood);
}

// The packaged table's plates, in scene order; none when the build has no table.
std::vector<engine::Ref<Disk>> PackagedPlates() {
    std::vector<engine::Ref<Disk>> plates;
    // Having no table prefab is an accepted case: the empty result makes the caller build its own.
    const auto prefab = engine::Resources::TryLoad<engine::Prefab>(foodtable::kTablePrefab);
    if (!prefab) return plates;
    engine::GameObject* table = engine::Instantiate(*prefab);
    if (!table) return plates;
    // The true also takes in inactive plates. Their order here becomes the order of the
    // controller's disks.
    for (Disk* disk : table->GetComponentsInChildren<Disk>(true)) plates.emplace_back(disk);
    if (plates.empty()) {
        engine::Debug::LogWarning(std::string(foodtable::kTablePrefab) + " holds no plate; the built-in table is used");
        // The instance is already in the scene, so it is removed before the built-in table takes
        // its place.
        engine::Object::Destroy(table);
    }
    return plates;
}

}  // namespace

FoodGameController* BuildFoodGameScene() {
    GameSceneParts parts;
    parts.addController = [](engine::GameObject* o) -> GameController* { return o->AddComponent<FoodGameController>(); };
    parts.addMusic = [](engine::GameObject* o) -> MusicController* { return o->AddComponent<FoodMusicController>(); };
    parts.addHud = [](engine::GameObject* o) -> GameUI* { return o->AddComponent<FoodGameUI>(); };
    // The cast holds because addController above adds a FoodGameController; a change of type there
    // must be made here too.
    auto* game = static_cast<FoodGameController*>(BuildGameSceneWith(parts));
    // Keeps the prefabs the scene was built with, so they can still be found if the current ones
    // are replaced during the run.
    game->boxSquarePrefabDefault = game->boxSquarePrefab;
    game->boxSquareLongPrefabDefault = game->boxSquareLongPrefab;
    if (GameUI* ui = game->gameUI.get()) {
        game->pauseButton = ui->buttonPause;
        // The button starts hidden, since no song is playing yet; the controller keeps the
        // reference to reach it later.
        if (engine::GameObject* pause = ui->buttonPause.get()) pause->SetActive(false);
    }
    // Between songs the table shows no lanes.
    if (engine::Transform* area = game->tTapArea.get()) area->gameObject()->SetActive(false);

    game->disks = PackagedPlates();
    if (game->disks.empty()) {
        engine::GameObject* table = engine::GameObject::Create("Table");
        const int pixels = static_cast<int>(foodtable::kPlateSize * 100);
        const auto plate = SquareSprite({236, 232, 224, 255}, pixels);
        // The cover is 12 pixels smaller, 0.12 units at 100 pixels a unit, so the plate's rim
        // shows around it. Both sprites are made once and shared by the plates.
        const auto cover = SquareSprite({190, 196, 206, 255}, pixels - 12);
        for (int i = 0; i < foodtable::kPlateCount; ++i)
            game->disks.emplace_back(CreatePlate(i, table->transform(), plate, cover));
    }
    // Without a stored list the controller's foods stay as they were; its Start deals with a run
    // that has none.
    if (const auto foods = engine::Resources::TryLoad<FoodList>(foodtable::kFoodListResource))
        game->listFoodDefault = foods->list;
    return game;
}

void RegisterFoodMode() {
    // When Begin returns false nothing below runs, so the scenes are not registered again.
    if (!engine::FeatureRegistry::Begin("food")) return;
    // Needed before the scene builder runs, because it loads its foods as a FoodList.
    FoodList::RegisterResourceType();
    // Component types live for the process (a process reset keeps them), so once.
    static const bool types = [] {
        engine::FeatureRegistry::Component<Disk>("Disk", LoadDisk);
        return true;
    }();
    (void)types;
    engine::FeatureRegistry::Scene(GameModeInfo::Of(GameMode::Food).gameScene,
                                   [](const engine::Scene&) { BuildFoodGameScene(); });
    // The result scene uses the shared builder as well; only the controller and the panel are the
    // food mode's own.
    engine::FeatureRegistry::Scene(SceneController::SCENE_FOOD_GAME_RESULT(), [](const engine::Scene&) {
        ResultSceneParts parts;
        parts.addController = [](engine::GameObject* o) -> GameResultSceneController* {
            return o->AddComponent<FoodGameResultController>();
        };
        parts.addPanel = [](engine::GameObject* o) -> RiloGameResult* { return o->AddComponent<RiloGameResultFood>(); };
        BuildResultSceneWith(parts);
    });
}
