/*
 * Keeps one fade overlay current and drives it from creation to destruction. Instance builds the
 * object and marks it to survive scene loads, while Awake claims the shared instance_ and points
 * the UIUtils hook at this class. StartLoading and EndLoading run their fades through a single
 * tween, and EndLoading also schedules the destruction of the object. Update moves a random
 * percentage, not tied to real work, and ends the overlay once maxTimeDestroy seconds have passed.
 */
#include "frame/scenes/AlphaLoading.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/ProcessReset.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "frame/ui/UIUtils.h"
#include "frame/ui/UITemplate.h"

namespace {

// Runs during static initialisation. Keys absent from the JSON leave the member defaults in place,
// and so does a maxTimeDestroy that is not an integer: 2.5 keeps 999999.
const bool registered = [] {
    engine::ComponentRegistry::Register<AlphaLoading>(
        "AlphaLoading", [](AlphaLoading& a, const nlohmann::json& j, engine::PrefabContext& ctx) {
            if (auto it = j.find("loadingText"); it != j.end()) a.loadingText = ctx.Resolve<engine::Text>(*it);
            if (auto it = j.find("bg"); it != j.end()) a.bg = ctx.Resolve<engine::Image>(*it);
            if (auto it = j.find("maxTimeDestroy"); it != j.end() && it->is_number_integer())
                a.maxTimeDestroy = it->get<int>();
        });
    return true;
}();


}  // namespace

AlphaLoading* AlphaLoading::Instance() {
    if (AlphaLoading* current = instance_.get()) return current;
    AlphaLoading* made = Create();
    if (made) engine::Object::DontDestroyOnLoad(made->gameObject());
    // instance_ wins when Awake has already claimed it; otherwise the new overlay is handed out
    // directly.
    return instance_.get() ? instance_.get() : made;
}

// From the packaged template; without one, a full-screen image with a label of its own.
AlphaLoading* AlphaLoading::Create() {
    if (engine::GameObject* made = UITemplate::Instantiate(TemplateResource)) {
        if (auto* overlay = made->GetComponent<AlphaLoading>()) return overlay;
        engine::Debug::LogError(std::string("UI template ") + TemplateResource + " has no AlphaLoading; the built-in layout is used");
        // The unusable copy is removed so that it does not stay in the scene beside the built-in
        // layout.
        engine::Object::Destroy(made);
    }
    engine::GameObject* root = UIUtils::CreateStretched(TemplateResource, nullptr);
    engine::GameObject* background = UIUtils::CreateStretched("Bg", root->transform());
    auto* image = background->AddComponent<engine::Image>();
    // The fades change alpha alone, so the black set here is the colour seen once the overlay is
    // opaque.
    image->color = {0, 0, 0, 0};
    engine::GameObject* label = UIUtils::CreateStretched("LoadingText", background->transform());
    auto* text = label->AddComponent<engine::Text>();
    auto* overlay = root->AddComponent<AlphaLoading>();
    overlay->bg = image;
    overlay->loadingText = text;
    return overlay;
}

// The shared UI helpers fade through whichever overlay is current: showing builds one when
// needed, hiding only ends one that is up.
void AlphaLoading::InstallFadeHook() {
    // A fresh process has no overlay to fade until one wakes.
    static const bool resetRegistered =
        engine::ProcessReset::Register("UIUtils.fadeLoadingOverlay", [] { UIUtils::fadeLoadingOverlay = nullptr; });
    (void)resetRegistered;
    UIUtils::fadeLoadingOverlay = [](bool show, float seconds) {
        if (show) {
            if (AlphaLoading* overlay = Instance()) overlay->StartLoading(seconds);
        } else if (AlphaLoading* overlay = Current()) {
            overlay->EndLoading(seconds);
        }
    };
}

void AlphaLoading::Awake() {
    // A second overlay removes its own object and returns before touching instance_ or the hook,
    // so the first one stays current.
    if (instance_.get() && instance_.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    InstallFadeHook();
}

// A custom text or a fade asked for in the frame of creation is kept.
void AlphaLoading::Start() {
    if (!isCustomText) WritePercent();
    elapsedTime = 0;
    if (!fade_ || !fade_->IsActive()) SetAlpha(0);
}

void AlphaLoading::Update() {
    // Stops at 99 by itself: 97 plus a step of 5 gives min(99, 102) = 99. Thirteen of the eighteen
    // steps are zero, so the number often stands still for some frames.
    if (progressPercent <= 98)
        progressPercent = std::min(99, progressPercent + progressSteps[engine::Random::Range(0, 18)]);
    if (!isCustomText) WritePercent();
    elapsedTime += engine::Time::deltaTime();
    // Past the limit this condition would hold on every frame; ending_ keeps the fade-out from
    // restarting and DestroyAfter from being started again each time.
    if (elapsedTime > static_cast<float>(maxTimeDestroy) && !ending_) EndLoading(SelfEndFade);
}

void AlphaLoading::OnDestroy() {
    if (fade_) fade_->Kill();
    fade_.reset();
}

void AlphaLoading::WritePercent() {
    if (engine::Text* label = loadingText.get()) label->text = std::to_string(progressPercent) + percentSuffix;
}

void AlphaLoading::SetAlpha(float alpha) {
    if (engine::Image* image = bg.get()) image->color.a = alpha;
}

// One fade at a time: a new fade replaces the running one instead of fighting it.
void AlphaLoading::Fade(float to, float duration) {
    if (fade_) fade_->Kill();
    engine::Image* image = bg.get();
    if (!image) return;
    // The tween keeps an engine::Ref and checks it on each access, so an image destroyed in
    // mid-fade reads as 0 and is not written to.
    engine::Ref<engine::Image> target = image;
    fade_ = engine::Tween::To(
                [target] { return target ? target->color.a : 0.0f; },
                [target](float a) {
                    if (engine::Image* i = target.get()) i->color.a = a;
                },
                to, std::max(0.0f, duration))
                ->SetLink(gameObject());
}

void AlphaLoading::StartLoading(float duration) {
    if (!isCustomText) WritePercent();
    elapsedTime = 0;
    // Cleared before the fade so that it runs from 0 to 1 even when it interrupts a half-finished
    // one.
    SetAlpha(0);
    Fade(1, duration);
}

void AlphaLoading::EndLoading(float duration) {
    Fade(0, duration);
    // Being above the 98 limit in Update, this value no longer moves; the label picks it up on the
    // next Update unless a custom text is set.
    progressPercent = 100;
    ending_ = true;
    StartCoroutine(DestroyAfter(duration));
}

void AlphaLoading::ShowCustomLoadingText(const std::string& text) {
    // Nothing in this class clears the flag again, so the percentage stays off the label for the
    // rest of this overlay's life.
    isCustomText = true;
    if (engine::Text* label = loadingText.get()) label->text = text;
}

engine::Routine AlphaLoading::DestroyAfter(float seconds) {
    co_yield engine::WaitForSeconds{seconds};
    engine::Object::Destroy(gameObject());
}
