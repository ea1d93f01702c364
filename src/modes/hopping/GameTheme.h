#pragma once
// GameTheme: the colour theme of the ball-hopping track. A theme is one of the track colours;
// setting it tints the background objects, tweens the road materials' tint (at roadAlpha) and
// the platform materials' main colour (brightened by platformColorFactor) over tweenTime.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "frame/core/Singleton.h"

class GameTheme : public Singleton<GameTheme> {
public:
    std::vector<engine::Ref<engine::GameObject>> bgList;
    std::vector<std::shared_ptr<engine::Material>> roadShaderList;
    std::vector<std::shared_ptr<engine::Material>> platformShaderList;
    // Alpha of the road's tint; a negative value takes the colour's own alpha.
    float roadAlpha = 0.4f;
    float platformColorFactor = 1.3f;
    float tweenTime = 2.0f;
    int currentThemeIndex = 0;
    engine::Color currentGameColor{};

    // Any theme but the current one.
    void RandomTheme();
    void SetTheme(int index);
    // Tweens the object's image, text and sprite colours to `color`; its particles start in a
    // colour between `color` and white.
    void SetColor(engine::GameObject* object, engine::Color color);
    // The colour's r, g and b with `alpha`, or with its own alpha when `alpha` is negative.
    static engine::Color GetColor(engine::Color gameColor, float alpha);
    // The track colours the themes are chosen from.
    static const std::vector<engine::Color>& ThemeColors();
};
