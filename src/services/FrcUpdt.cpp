/*
 * Sends a JSON request to the backend or its backup server, and builds a full-screen update
 * overlay; the two jobs share the component but do not call each other. Awake fills the empty
 * connection fields, GetRequest starts RequestRoutine, and that routine picks the address, waits
 * for the answer and runs one of the callbacks. SetData builds the canvas, a cover that acts as
 * one large button, and a label fitted to its box.
 */
#include "services/FrcUpdt.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "frame/analytics/AnalyticsEvents.h"
#include "frame/core/GameLog.h"
#include "frame/core/WebLink.h"
#include "services/HttpRequestClient.h"
#include "services/ServiceSettings.h"

namespace {

// With both anchors on the parent's centre, sizeDelta is the size itself and not a difference from
// the parent's size.
engine::GameObject* CentredRect(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = size;
    rect->setAnchoredPosition({0, 0});
    return go;
}

// The largest size, up to `largest`, at which the text set inside its rectangle (wrapped at
// its width) fits it: the best fit of the text.
void FitTextSize(engine::Text* label, engine::Vector2 box, int largest) {
    // Wrapping has to be on before measuring, or the text would be laid out as one line and the
    // width test would force a far smaller size.
    label->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    // Counts down, so the first size that fits is the largest. From 60 it measures 60, 59 and so
    // on to 2; size 1 is the fallback and is set without measuring.
    for (int size = largest; size > 1; --size) {
        label->fontSize = size;
        const engine::TextLayoutResult layout = label->Layout();
        if (layout.width <= box.x && layout.height <= box.y) return;
    }
    label->fontSize = 1;
}

}  // namespace

// A value set before Awake wins over the settings, field by field, so a mix of both sources is
// possible.
void FrcUpdt::Awake() {
    const ServiceSettings& settings = ServiceSettings::Current();
    if (api_key.empty()) api_key = settings.updateApiKey;
    if (credential.empty()) credential = settings.updateCredential;
    if (credential_secret.empty()) credential_secret = settings.updateCredentialSecret;
    if (domain.empty()) domain = settings.updateDomain;
    if (backupServerUrl.empty()) backupServerUrl = settings.updateBackupUrl;
}

nlohmann::ordered_json FrcUpdt::GetRequestBaseData() { return nlohmann::ordered_json::object(); }

void FrcUpdt::GetRequest(const std::string& json, std::function<void(std::string)> onSuccess,
                         std::function<void()> onFail, const std::string& backupObject) {
    StartCoroutine(RequestRoutine(json, std::move(onSuccess), std::move(onFail), backupObject));
}

std::string FrcUpdt::Redacted(std::string text) const {
    // Values under four characters are skipped, which also covers an empty one: find would match
    // it at every step and the text would grow without end. The search resumes after the three
    // stars just written. With the value "abcdef", "host abcdef.LIVE" matches at 5, becomes "host
    // ***.LIVE" and the search goes on from 8.
    for (const std::string* secret : {&api_key, &credential_secret, &credential}) {
        // The two-letter credential name would blank out ordinary words; it is only ever sent
        // in the path, which the error texts do not quote.
        if (secret->size() < 4) continue;
        for (std::size_t at = text.find(*secret); at != std::string::npos; at = text.find(*secret, at + 3))
            text.replace(at, secret->size(), "***");
    }
    return text;
}

// The arguments are taken by value because the routine is suspended while the request runs, long
// after GetRequest has returned.
engine::Routine FrcUpdt::RequestRoutine(std::string json, std::function<void(std::string)> onSuccess,
                                        std::function<void()> onFail, std::string backupObject) {
    std::shared_ptr<engine::WebRequest> request;
    // The backup needs both the switch and an object name; with the switch on and no name, the
    // request still goes to the backend.
    if (isUseBackupServer && !backupObject.empty()) {
        if (backupServerUrl.empty()) {
            engine::Debug::LogWarning("FrcUpdt: no backup address is configured; nothing sent");
            if (onFail) onFail();
            co_return;
        }
        // The object's name is one path segment.
        request = engine::WebRequest::Create(
            backupServerUrl + "/" + HttpRequestClient::EscapeDataString(backupObject), "GET");
    } else {
        if (api_key.empty() || credential.empty() || credential_secret.empty() || domain.empty()) {
            engine::Debug::LogWarning("FrcUpdt: the backend is not configured; nothing sent");
            if (onFail) onFail();
            co_return;
        }
        request = engine::WebRequest::Create(scheme + "://" + api_key + "." + BackendStageName(stage) + "." + domain +
                                                 "/callback/" + api_key + "/" + credential + "/" + credential_secret,
                                             "POST");
        // The address holds the credentials: no log line names it, and no answer sends the
        // request on to another host.
        request->logAddress = false;
        request->followRedirects = false;
    }
    request->SetBody(json);
    request->SetRequestHeader("Content-Type", CONTENT_TYPE);
    co_yield request->SendWebRequest();

    // Only a connection error counts as failure here, so a caller's onSuccess must be ready for
    // the text of an error page.
    if (request->result() == engine::WebRequest::Result::ConnectionError) {
        engine::Debug::LogWarning(std::string(SEND_ERROR_LINE) + Redacted(request->error()));
        request.reset();
        if (onFail) onFail();
        co_return;
    }
    // The text is taken out before the request is released, and the request is released before the
    // callback, so it is not held while the caller's code runs.
    std::string answer = request->text();
    request.reset();
    if (onSuccess) onSuccess(std::move(answer));
}

void FrcUpdt::SetData(const BannerData& data) {
    GameLog::Log("Force update ", nlohmann::json(data).dump());
    engine::GameObject* root = gameObject();
    // Canvas parts already on the object are reused and only their settings overwritten; the cover
    // and label below are new objects on each call.
    if (!root->GetComponent<engine::RectTransform>()) root->AddComponent<engine::RectTransform>();
    auto* canvas = root->GetComponent<engine::Canvas>();
    if (!canvas) canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = OVERLAY_SORTING_ORDER;
    canvas->overrideSorting = true;
    auto* scaler = root->GetComponent<engine::CanvasScaler>();
    if (!scaler) scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540, 960};
    scaler->matchWidthOrHeight = 0.5f;
    scaler->Apply();

    // Sizes are in units of the 540 by 960 reference, so a 2000 unit square reaches well past the
    // edges on screens of other proportions too.
    engine::GameObject* cover = CentredRect("ForceUpdateButton", root->transform(), {2000, 2000});
    cover->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 1};
    auto* button = cover->AddComponent<engine::Button>();
    // Copied for the listener, which runs at a later tap when the record passed in may be gone.
    const std::string link = data.url;
    const std::string adsId = data.adsId;
    button->onClick.AddListener([link, adsId] {
        WebLink::Open(link);
        AnalyticsEvents::Instance().BannerAdEvents->OnBannerClick(adsId);
    });

    engine::GameObject* message = CentredRect("Text", cover->transform(), {500, 100});
    auto* label = message->AddComponent<engine::Text>();
    label->text = UPDATE_TEXT;
    label->font = "Arial.ttf";
    label->alignment = engine::TextAnchor::MiddleCenter;
    // The label lies over the cover; without raycasts it lets a tap through to the button's image.
    label->raycastTarget = false;
    FitTextSize(label, {500, 100}, 60);
    isShown = true;
}
