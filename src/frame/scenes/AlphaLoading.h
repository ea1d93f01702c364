#pragma once
// AlphaLoading: the light fade overlay used around ads, the support screen and the song
// converter. An image whose transparency fades in and out; the object destroys itself after
// each fade-out, and the next Instance builds a fresh one from the "AlphaLoadingCanvas"
// template. Installs UIUtils::fadeLoadingOverlay when it becomes the instance.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/animation/Tween.h"
#include "engine/ui/UI.h"

class AlphaLoading : public engine::Component {
public:
    static constexpr const char* TemplateResource = "AlphaLoadingCanvas";
    static constexpr const char* percentSuffix = "%";
    static constexpr std::array<int, 18> progressSteps = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5};
    // Fade used when the overlay ends itself after maxTimeDestroy.
    static constexpr float SelfEndFade = 0.5f;

    static AlphaLoading* Instance();
    // The instance if one exists (a fading-out one included), without creating one.
    static AlphaLoading* Current() { return instance_.get(); }

    // Resets the label and elapsedTime, makes the image transparent at once, then fades it to
    // opaque over `duration` seconds.
    void StartLoading(float duration);
    // Fades to transparent over `duration`, percentage to 100, and destroys the overlay object
    // once `duration` has passed.
    void EndLoading(float duration);
    void ShowCustomLoadingText(const std::string& text);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Set in the template.
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Image> bg;
    int maxTimeDestroy = 999999;

    int progressPercent = 0;
    bool isCustomText = false;
    float elapsedTime = 0;
    bool isEnding() const { return ending_; }

private:
    engine::Routine DestroyAfter(float seconds);
    void WritePercent();
    void SetAlpha(float alpha);
    void Fade(float to, float duration);
    static AlphaLoading* Create();
    static void InstallFadeHook();

    engine::Tween::Ptr fade_;
    bool ending_ = false;
    static inline engine::Ref<AlphaLoading> instance_;
};
