#pragma once
// The battle mode's scenes: the battle game scene (both boards, the mask over the top half, the
// battle bar) and the battle result scene with its panel.
class TwoBrakkanGameResult;
namespace engine {
class Scene;
class Transform;
}

void RegisterBattleScenes();
// The battle result scene: its controller and the panel (TwoBrakkanGameResult.cpp).
void BuildBattleResultScene(const engine::Scene& scene);
// The panel, hidden, under a canvas.
TwoBrakkanGameResult* CreateBattleResultPanel(engine::Transform* parent);
