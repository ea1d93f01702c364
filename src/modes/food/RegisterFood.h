#pragma once
// The food mode: its game scene ("GameFood", the table with its plates), its result scene
// ("GameResultFood") and its asset types (".food", ".foods").
void RegisterFoodMode();

class FoodGameController;
// The table's layout, for the scene and its tests: plates in two rows of three.
namespace foodtable {
inline constexpr int kPlateCount = 6;
inline constexpr float kPlateColumnsX[3] = {-1.8f, 0.0f, 1.8f};
inline constexpr float kPlateRowsY[2] = {1.6f, -0.4f};
inline constexpr float kPlateSize = 1.3f;
// The run's default foods, and the packaged table (the built-in plates serve without one).
inline constexpr const char* kFoodListResource = "Foods/FoodList";
inline constexpr const char* kTablePrefab = "Prefabs/FoodTable";
}  // namespace foodtable

// Builds the food game scene's objects; returns its controller.
FoodGameController* BuildFoodGameScene();
