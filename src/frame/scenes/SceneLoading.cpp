/*
 * Fakes a loading percentage over a scene change: the number moves by random steps and is not tied
 * to real load progress. StartLoading resets it and turns the panels on, Update creeps it up to 99
 * and rewrites the label, and EndLoading sets 100 and starts the coroutine that turns the panels
 * off. One shared overlay is built on demand and kept across scene loads. A custom text stops
 * Update from writing the label.
 */
#include "frame/scenes/SceneLoading.h"
#include "frame/ui/UIUtils.h"
#include "frame/ui/UITemplate.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/PrefabFields.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/scene/Resources.h"
#include "engine/core/Transform.h"
#include "frame/text/TextTranslator.h"

namespace {

// Runs during static initialization, so the component is registered before any prefab naming
// "SceneLoading" is built; the bool exists only to run the lambda. A key absent from the JSON
// leaves the field at its default, for example animTime at 0.2.
const bool registered = [] {
    engine::ComponentRegistry::Register<SceneLoading>(
        "SceneLoading", [](SceneLoading& s, const nlohmann::json& j, engine::PrefabContext& ctx) {
            if (auto it = j.find("loadingText"); it != j.end()) s.loadingText = ctx.Resolve<engine::Text>(*it);
            if (auto it = j.find("bg"); it != j.end()) s.bg = ctx.FindObject(it->is_string() ? it->get<std::string>() : it->value("ref", ""));
            if (auto it = j.find("content"); it != j.end())
                s.content = ctx.FindObject(it->is_string() ? it->get<std::string>() : it->value("ref", ""));
            if (auto it = j.find("loadingImage"); it != j.end()) s.loadingImage = ctx.Resolve<engine::Image>(*it);
            if (auto it = j.find("animTime"); it != j.end() && it->is_number()) s.animTime = it->get<float>();
            engine::fields::ReadResourceList(j, "loadingSprites", ctx, s.loadingSprites);
        });
    return true;
}();


}  // namespace

SceneLoading* SceneLoading::Instance() {
    if (SceneLoading* current = instance_.get()) return current;
    // Awake may already have made the new overlay the instance by the time Create returns.
    SceneLoading* made = Create();
    if (made) engine::Object::DontDestroyOnLoad(made->gameObject());
    // A template whose overlay did not become the instance still yields a usable overlay.
    if (!instance_.get()) instance_ = made;
    return instance_.get();
}

// From the packaged template; without one, a background, a content panel, a label and a
// picture of its own, both panels hidden.
SceneLoading* SceneLoading::Create() {
    if (engine::GameObject* made = UITemplate::Instantiate(TemplateResource)) {
        if (auto* overlay = made->GetComponent<SceneLoading>()) return overlay;
        engine::Debug::LogError(std::string("UI template ") + TemplateResource + " has no SceneLoading; the built-in layout is used");
        // The template object is dropped before falling through, so no half-usable overlay stays
        // beside the built-in one.
        engine::Object::Destroy(made);
    }
    engine::GameObject* root = UIUtils::CreateStretched(TemplateResource, nullptr);
    engine::GameObject* background = UIUtils::CreateStretched("Bg", root->transform());
    background->AddComponent<engine::Image>();
    engine::GameObject* panel = UIUtils::CreateStretched("Content", root->transform());
    engine::GameObject* label = UIUtils::CreateStretched("LoadingText", panel->transform());
    auto* text = label->AddComponent<engine::Text>();
    engine::GameObject* picture = UIUtils::CreateStretched("LoadingImage", panel->transform());
    auto* image = picture->AddComponent<engine::Image>();
    // Only the two panels are switched off. The root stays active, because the component on it has
    // to keep updating and running coroutines.
    background->SetActive(false);
    panel->SetActive(false);

    auto* overlay = root->AddComponent<SceneLoading>();
    overlay->loadingText = text;
    overlay->bg = background;
    overlay->content = panel;
    overlay->loadingImage = image;
    // loadingText is assigned only after AddComponent returns, so an Awake run inside that call
    // finds no label to take the font from; it is copied here instead.
    overlay->defaultFont = text->font;
    return overlay;
}

void SceneLoading::Awake() {
    // A second overlay object is left alone: it works but is not the instance.
    if (!instance_.get()) instance_ = this;
    if (loadingText) defaultFont = loadingText->font;
}

// A custom text written in the frame of creation is kept.
void SceneLoading::Start() {
    if (!isCustomText) WritePercent();
}

void SceneLoading::Update() {
    // Thirteen of the 18 steps are 0, so the number often pauses. At 97 a step of 5 gives 102, cut
    // to 99; from 99 on the test fails, which also leaves EndLoading's 100 untouched.
    if (progressPercent <= 98)
        progressPercent = std::min(99, progressPercent + progressSteps[engine::Random::Range(0, 18)]);
    if (!isCustomText) WritePercent();
}

void SceneLoading::WritePercent() {
    if (engine::Text* label = loadingText.get()) label->text = std::to_string(progressPercent) + percentSuffix;
}

void SceneLoading::StartLoading() {
    progressPercent = 0;
    // Overwrites whatever the label holds, so a custom text has to be set after this call.
    WritePercent();
    if (engine::GameObject* b = bg.get()) b->SetActive(true);
    if (engine::GameObject* c = content.get()) c->SetActive(true);
    if (engine::Image* image = loadingImage.get(); image && !loadingSprites.empty())
        image->sprite = loadingSprites[engine::Random::Range(0, static_cast<int>(loadingSprites.size()))];
}

void SceneLoading::ShowCustomLoadingText(const std::string& text) {
    isCustomText = true;
    if (engine::Text* label = loadingText.get()) {
        label->text = text;
        // Starts from the template's font, not the label's current one, so repeated calls do not
        // build on an earlier substitution.
        label->font = TextTranslator::Instance()->GetFontByCurrentLanguage(defaultFont);
    }
}

void SceneLoading::EndLoading() {
    // The label is not written here; the next Update shows "100%" unless a custom text is set.
    progressPercent = 100;
    StartCoroutine(HideRoutine());
}

engine::Routine SceneLoading::HideRoutine() {
    if (onHide.listenerCount() > 0 || onHide.GetPersistentEventCount() > 0) {
        // Listeners run before the wait, while the panels are still on.
        onHide.Invoke();
        engine::Debug::Log(HideLogLine);
    }
    co_yield engine::WaitForSeconds{animTime};
    // The references are read after the wait, since the panels may have gone in the meantime.
    if (engine::GameObject* b = bg.get()) b->SetActive(false);
    if (engine::GameObject* c = content.get()) c->SetActive(false);
}
