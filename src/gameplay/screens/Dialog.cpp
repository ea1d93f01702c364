/*
 * Plays one scripted conversation, from reading its text to one end callback. Load fills lines or
 * jsonLines and calls NextLine, which finishes the line being typed, moves lineIndex on or ends;
 * the two readers put a line into the speaker, expression, lineText and lineSound fields, and
 * ShowLine turns those into portraits, typing, voice and box triggers. The tween and the
 * coroutines of a line live in running_, which StopTyping empties before another line starts and
 * at the end. Taps, clicks and keys pass through OnTapped, while autoRun calls NextLine directly.
 * End, OnDisable and OnDestroy meet in Finish, which gives up the callback before running it.
 */
#include "gameplay/screens/Dialog.h"
#include "frame/text/TextUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/animation/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/animation/Tweens.h"
#include "frame/audio/AudioManager2.h"
#include "frame/core/GameLog.h"
#include "frame/core/GameSettings.h"
#include "frame/ui/ImageAnimate.h"
#include "frame/ui/SettingController.h"
#include "frame/text/TextTranslator.h"

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes of non-ASCII text can be where char is signed.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The npos test has to come first, since substr would throw on that offset. For "  happy\r" first
// is 2 and last is 6, so five characters are kept.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) { return Lower(a) == Lower(b); }

// Puts back the separators that splitting removed: {"bob", "at 10", "30"} from 1 with ':' gives
// "at 10:30". A from past the end gives an empty string.
std::string Join(const std::vector<std::string>& parts, std::size_t from, char separator) {
    std::string text;
    for (std::size_t i = from; i < parts.size(); ++i) {
        if (i > from) text += separator;
        text += parts[i];
    }
    return text;
}

// A field of a JSON dialogue entry; anything that is not a string reads as empty.
std::string Field(const nlohmann::json& entry, const char* key) {
    if (!entry.is_object()) return {};
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->SetActive(shown);
}

void PlayEffect(const Dialog::ClipPtr& clip) {
    if (!clip) return;
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(clip, "");
}

}  // namespace

// --- loading ---

void Dialog::Load() { Load(dialogTextId, nullptr); }

// Tries the language list by index, then a resource named after the language code, then the
// packaged asset. With base "maps/intro" and code "fr" the resource is "maps/intro-fr". A null
// entry in the list is returned as it is, without trying the variant, so the result can be null
// and Load has to check it.
Dialog::TextAssetPtr Dialog::ChooseFile(const std::string& basePath) const {
    if (GameSettings::SETTING_LANGUAGE_ENABLE < 1) return dialogTextAsset;
    const int language = SettingController::CurrentLanguage();
    if (language >= 0 && static_cast<std::size_t>(language) < listDialogTextAsset.size())
        return listDialogTextAsset[static_cast<std::size_t>(language)];
    const std::string code = SettingController::CurrentLanguageCode();
    const std::string variant = code == "en" ? basePath : basePath + "-" + code;
    if (TextAssetPtr file = engine::Resources::TryLoad<engine::TextAsset>(variant)) return file;
    return dialogTextAsset;
}

void Dialog::Load(const std::string& path, std::function<void()> callback) {
    // The callback is kept before anything can fail, so that a dialogue that cannot even be
    // read still reports its end.
    onEnd = std::move(callback);
    // A set dialogTextId wins over the argument, and only the id gets the folder in front: "intro"
    // becomes "maps/intro", while path is used just as passed.
    const std::string basePath = dialogTextId.empty() ? path : RESOURCE_FOLDER + dialogTextId;
    TextAssetPtr file = ChooseFile(basePath);
    // Last resort when neither a variant nor a packaged asset was found: the file without a
    // language suffix.
    if (!file && !basePath.empty()) file = engine::Resources::TryLoad<engine::TextAsset>(basePath);
    if (!file) {
        GameLog::LogError(LOAD_ERROR, path);
        End();
        return;
    }
    if (GameSettings::SETTING_LANGUAGE_ENABLE >= 1 && SettingController::CurrentLanguageCode() != "en") {
        if (engine::Text* text = dialogText.get()) text->font = TextTranslator::BUILTIN_FONT;
        if (engine::Text* text = dialogTextBefore.get()) text->font = TextTranslator::BUILTIN_FONT;
    }
    // Has to be ready before NextLine below, because ShowLine asks CurrentVoice at once. A clip
    // set by the scene is kept.
    if (!defaultPlayerSound) defaultPlayerSound = engine::Resources::TryLoad<engine::AudioClip>(DEFAULT_VOICE_RESOURCE);
    if (!ReadText(file->text, path)) {
        End();
        return;
    }
    // The braces copy the picked line before the vector is overwritten. With one entry left, the
    // first NextLine shows it and a later one ends. A JSON dialogue still plays in full, because
    // its count and its content come from jsonLines.
    if (isRandomText && lines.size() > 1) {
        const int pick = engine::Random::Range(0, static_cast<int>(lines.size()));
        lines = {lines[static_cast<std::size_t>(pick)]};
    }
    // Reached only with at least one line in hand, so a failed load never activates the object.
    gameObject()->SetActive(true);
    NextLine();
}

bool Dialog::ReadText(const std::string& source, const std::string& path) {
    std::string text = source;
    // Reset first, because isJson() looks at this value alone; an array left from an earlier read
    // would make a plain file count as JSON.
    jsonLines = nullptr;
    if (!text.empty() && text.front() == '{') {
        // With exceptions turned off, a syntax error comes back as a discarded value, which is
        // tested next.
        nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
        if (document.is_discarded()) {
            GameLog::LogError(LOAD_ERROR, path, ": the dialogue is not JSON");
            return false;
        }
        const auto entries = document.is_object() ? document.find("dialogue") : document.end();
        if (!document.is_object() || entries == document.end() || !entries->is_array()) {
            GameLog::LogError(LOAD_ERROR, path, ": no \"dialogue\" array");
            return false;
        }
        // Copied out, since document lives only inside this block while ReadJsonLine needs the
        // entries for each later line.
        jsonLines = *entries;
        text.clear();
        for (const auto& entry : jsonLines) {
            if (!text.empty()) text += '\n';
            // Mirrors an entry in the plain layout: portrait "player" with text "Hi" gives
            // ":player::Hi::". Playback does not use these strings; ReadJsonLine goes back to the
            // entry itself.
            text += ":" + Field(entry, "portrait") + ":" + Field(entry, "expression") + ":" + Field(entry, "text") +
                    ":" + Field(entry, "boxState") + ":" + Field(entry, "sound");
        }
    }
    lines.clear();
    for (std::string& line : TextUtils::Split(text, '\n')) {
        // Files with Windows line ends leave a '\r' after the split, which would otherwise end up
        // in the shown text. Blank lines are dropped, so lineIndex counts kept lines only.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!Trim(line).empty()) lines.push_back(std::move(line));
    }
    // The part before the first colon counts too: ":bob:happy:Hi" has four parts and ":bob:Hi"
    // three. One three-part line turns expressions off for the whole file, and "happy:Hi" would
    // then be shown as text. An empty list gives true here but is rejected just below.
    hasExpression = std::all_of(lines.begin(), lines.end(),
                                [](const std::string& line) { return TextUtils::Split(line, ':').size() > 3; });
    if (lineCount() == 0) {
        GameLog::LogError(LOAD_ERROR, path, ": the dialogue has no lines");
        return false;
    }
    return true;
}

// JSON counts entries and not kept lines, so lineIndex remains a valid index into jsonLines. The
// result is signed because lineIndex starts at -1.
int Dialog::lineCount() const {
    return isJson() ? static_cast<int>(jsonLines.size()) : static_cast<int>(lines.size());
}

// --- lines ---

void Dialog::OnSkip() {
    // The click also sounds for the tap that ends the dialogue. NextLine may have run the end
    // callback by then, so the sound call uses no member of this object.
    NextLine();
    if (AudioManager2* audio = AudioManager2::Instance()) audio->PlaySFX(CLICK_SOUND);
}

void Dialog::NextLine() {
    // With three lines the call made at index 2 ends. With none, -1 >= -1 holds, so a call before
    // any load ends at once instead of indexing an empty list.
    if (lineIndex >= lineCount() - 1) {
        End();
        return;
    }
    if (isTyping()) {
        // Returning here leaves lineIndex alone: the current line stays, and it takes another call
        // to go on.
        running_.typing->Complete();
        return;
    }
    if (lineIndex >= 0) {
        // speaker and lineText still belong to the line being left, so the "before" portraits and
        // label must be filled ahead of the readers below, which overwrite both.
        for (const auto& before : listCustomPlayerBefore)
            if (engine::GameObject* go = before.get()) go->SetActive(SameIgnoringCase(go->name(), speaker));
    }
    if (engine::Text* before = dialogTextBefore.get()) before->text = lineIndex >= 0 ? lineText : std::string();
    if (isJson()) {
        ++lineIndex;
        ReadJsonLine();
    } else {
        // Lines too short to hold a speaker and text are skipped. The check inside ends the
        // dialogue when the last line is such a line; without it the index would run past the
        // list.
        while (!ReadPlainLine()) {
            if (lineIndex >= lineCount() - 1) {
                End();
                return;
            }
        }
    }
    ShowLine();
}

// Moves lineIndex on even when it returns false, which is what lets the loop in NextLine make
// progress. It leaves boxState as it was, since plain lines carry none.
bool Dialog::ReadPlainLine() {
    ++lineIndex;
    const std::string& line = lines[static_cast<std::size_t>(lineIndex)];
    // "::" without expressions and ":::" with them hold only separators. One character more, as in
    // ":a:", is accepted and may give an empty text.
    if (line.size() <= (hasExpression ? 3u : 2u)) return false;
    // The first character is dropped as the leading colon. With expressions, ":bob:happy:Wait:
    // now" splits into bob, happy, "Wait" and " now", and Join from index 2 restores "Wait: now".
    const std::vector<std::string> parts = TextUtils::Split(line.substr(1), ':');
    isSpeakerChanged = parts[0] != speaker;
    speaker = parts[0];
    const std::size_t textAt = hasExpression ? 2 : 1;
    expression = hasExpression && parts.size() > 1 ? parts[1] : std::string();
    lineText = Join(parts, textAt, ':');
    lineSound.clear();
    isPlayerSpeaking = speaker == PLAYER_SPEAKER_ID;
    return true;
}

// Nothing is skipped here: an entry that is not an object reads as empty fields and still takes
// its turn. Both change flags are worked out before the old speaker and boxState are overwritten,
// and UpdateBox relies on them. A missing boxState after a named one counts as a change.
void Dialog::ReadJsonLine() {
    const nlohmann::json& entry = jsonLines[static_cast<std::size_t>(lineIndex)];
    const std::string portrait = Field(entry, "portrait");
    isSpeakerChanged = portrait != speaker;
    speaker = portrait;
    expression = Field(entry, "expression");
    lineText = Field(entry, "text");
    lineSound = Field(entry, "sound");
    const std::string state = Field(entry, "boxState");
    isBoxStateChanged = state != boxState;
    boxState = state;
    isPlayerSpeaking = speaker == PLAYER_SPEAKER_ID;
}

void Dialog::ShowLine() {
    // Must precede UpdateBox and PlayExpression: in custom mode it sets myPlayer, which both of
    // them reach through GetCurrentPlayer. StopTyping comes before the new tween so that the old
    // voice and autoRun do not run on into this line.
    ShowPortraits();
    StopTyping();
    if (engine::Text* text = dialogText.get()) {
        // Twenty visible characters take 20 * 0.05 = 1 second; rich-text tags add no time.
        const float duration =
            SECONDS_PER_CHARACTER * static_cast<float>(engine::Tweens::VisibleLength(lineText, text->supportRichText));
        text->text.clear();
        running_.typing = engine::Tweens::Type(text, lineText, duration, text->supportRichText);
        // The callback holds a bare this, so the tween must not outlive the dialogue; Finish, also
        // reached from OnDestroy, kills it.
        running_.typing->OnComplete([this] { OnTyped(); });
    }
    // Needs the tween started above. Without a dialogText nothing is typing, and so no voice
    // starts.
    if (ClipPtr voice = CurrentVoice(); voice && isTyping()) running_.voice = StartCoroutine(VoiceLoop(voice));
    UpdateBox();
    PlayExpression(GetCurrentPlayer());
}

void Dialog::ShowPortraits() {
    if (isUseCustomCharacter) {
        for (const auto& custom : listCustomPlayer) {
            engine::GameObject* go = custom.get();
            if (!go) continue;
            // If several names match, all are shown and the last becomes myPlayer. If none
            // matches, all are hidden and myPlayer keeps its earlier value.
            const bool shown = SameIgnoringCase(go->name(), speaker);
            go->SetActive(shown);
            if (shown) myPlayer = custom;
        }
        return;
    }
    // The hidden side first, so that one object standing for both sides stays shown.
    if (isPlayerSpeaking) {
        SetShown(opPlayer, false);
        SetShown(myPlayer, true);
    } else {
        SetShown(myPlayer, false);
        SetShown(opPlayer, true);
    }
}

// Not a plain getter: it fills a missing myPlayer or opPlayer for good. In custom mode the answer
// is myPlayer whoever speaks. It stays null when that side is missing and no custom portrait is
// left, so callers check it.
engine::GameObject* Dialog::GetCurrentPlayer() {
    engine::Ref<engine::GameObject> firstCustom;
    for (const auto& custom : listCustomPlayer)
        if (custom.get()) {
            firstCustom = custom;
            break;
        }
    if (!myPlayer.get()) myPlayer = firstCustom;
    if (!opPlayer.get()) opPlayer = firstCustom;
    return (isUseCustomCharacter || isPlayerSpeaking) ? myPlayer.get() : opPlayer.get();
}

// A lineSound that names no clip in the list falls through to the side's voice, just as an empty
// one does.
Dialog::ClipPtr Dialog::CurrentVoice() const {
    if (ClipPtr own = GetSound(lineSound)) return own;
    const ClipPtr& side = isPlayerSpeaking ? myPlayerSound : opPlayerSound;
    return side ? side : defaultPlayerSound;
}

std::string Dialog::BoxPrefix() {
    engine::GameObject* portrait = GetCurrentPlayer();
    if (!portrait) return {};
    // The limit is inclusive: x = -2 counts as central, x = 2.5 does not.
    return std::fabs(portrait->transform()->position().x) <= CENTER_RANGE ? "center-" : "";
}

void Dialog::UpdateBox() {
    engine::Animator* box = animBoxState.get();
    if (!box) return;
    const std::string prefix = BoxPrefix();
    // A new speaker takes precedence, so when the box state changes as well, only the "-open"
    // trigger is set. For boxState "angry", a portrait at x = -4 flips the box and fires
    // "angry-open", while one at x = 1 fires "center-angry-open".
    if (isSpeakerChanged) {
        if (prefix.empty()) {
            engine::GameObject* portrait = GetCurrentPlayer();
            const float x = portrait ? portrait->transform()->position().x : 0.0f;
            engine::Transform* boxTransform = box->transform();
            engine::Vector3 scale = boxTransform->localScale();
            // Sets the scale to exactly 1 or -1 rather than multiplying it, so repeated changes of
            // speaker cannot flip it back; y and z are kept.
            scale.x = x < 0 ? -1.0f : 1.0f;
            boxTransform->setLocalScale(scale);
        }
        box->SetTrigger(prefix + boxState + "-open");
        PlayEffect(dialogCloseSound);
    } else if (isBoxStateChanged) {
        box->SetTrigger(prefix + boxState);
    }
}

void Dialog::PlayExpression(engine::GameObject* portrait) {
    // Remembered so that OnTyped stops the portrait started here, even if myPlayer or opPlayer has
    // changed by then.
    running_.expressionPortrait = portrait;
    if (!portrait) return;
    if (auto* sequence = portrait->GetComponent<ImageAnimate>()) sequence->Play();
    if (auto* animator = portrait->GetComponent<engine::Animator>()) {
        // StopExpression leaves the animator disabled after each typed line, so it has to be
        // enabled again here.
        animator->setEnabled(true);
        if (const auto& controller = animator->controller()) {
            const std::string wanted = Lower(expression);
            // Names are compared trimmed and in lower case, but Play gets the state's name as the
            // controller spells it. With no match the animator stays in its present state.
            for (const auto& state : controller->states)
                if (Lower(Trim(state.name)) == wanted) animator->Play(state.name);
        }
    }
}

void Dialog::StopExpression(engine::GameObject* portrait) {
    if (!portrait) return;
    if (auto* sequence = portrait->GetComponent<ImageAnimate>()) sequence->Stop();
    auto* animator = portrait->GetComponent<engine::Animator>();
    if (!animator || !animator->enabled()) return;
    if (const auto& controller = animator->controller()) {
        const std::string wanted = Lower(expression);
        // The state is set back to its start before the animator is disabled, so the portrait
        // rests at the beginning of its expression and not in the middle of it.
        for (const auto& state : controller->states)
            if (Lower(Trim(state.name)) == wanted) animator->Play(state.name, 0, 0.0f);
    }
    animator->setEnabled(false);
}

void Dialog::OnTyped() {
    StopCoroutine(running_.voice);
    running_.voice = {};
    StopExpression(running_.expressionPortrait.get());
    // A line whose typing completes while the dialogue is hidden does not move on by itself.
    if (autoRun && gameObject()->activeInHierarchy()) running_.autoRun = StartCoroutine(AutoRunAfterDelay());
}

// The clip is taken by value because the coroutine outlives the call in ShowLine; a reference to
// the local there would dangle.
engine::Routine Dialog::VoiceLoop(ClipPtr clip) {
    // At least one frame between blips, so a clip without length cannot spin.
    const float length = clip->length();
    // Waits before playing, so the first blip comes one clip length into the line: with a 0.5 s
    // clip, a line typed in 0.4 s stays silent. Typing may end during the wait, hence the second
    // check.
    while (isTyping()) {
        if (length > 0) co_yield engine::WaitForSeconds{length};
        else co_yield nullptr;
        if (!isTyping()) break;
        PlayEffect(clip);
    }
}

engine::Routine Dialog::AutoRunAfterDelay() {
    co_yield engine::WaitForSeconds{AUTO_RUN_DELAY};
    // Cleared before NextLine, which reaches StopTyping; otherwise this coroutine would be told to
    // stop itself while it is still running.
    running_.autoRun = {};
    NextLine();
}

void Dialog::StopTyping() {
    if (running_.typing) {
        // The member is emptied before Kill, so any code that runs during the kill already sees
        // isTyping() as false and cannot kill the tween twice.
        auto typing = std::move(running_.typing);
        running_.typing = nullptr;
        typing->Kill(false);
    }
    StopCoroutine(running_.voice);
    running_.voice = {};
    StopCoroutine(running_.autoRun);
    running_.autoRun = {};
}

// --- the end ---

void Dialog::End() {
    // Deactivating runs OnDisable, which finishes; an inactive dialogue finishes here.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    // When OnDisable has already finished the dialogue, this call finds no tween and no callback
    // and changes nothing.
    Finish();
}

void Dialog::Finish() {
    StopTyping();
    // The callback is moved out and the member cleared before the call. A callback that disables
    // or destroys the dialogue comes back here and finds nothing to run, and one that loads again
    // keeps its new onEnd. It runs last, as this object may be gone afterwards.
    auto callback = std::move(onEnd);
    onEnd = nullptr;
    if (callback) callback();
}

void Dialog::OnDisable() { Finish(); }

void Dialog::OnDestroy() { Finish(); }

// --- sounds ---

Dialog::ClipPtr Dialog::GetSound(const std::string& name) const {
    // Lines without a sound have an empty name; returning here keeps them from matching a clip
    // that has no name.
    if (name.empty()) return nullptr;
    for (const ClipPtr& clip : listCustomSound)
        if (clip && SameIgnoringCase(clip->name(), name)) return clip;
    return nullptr;
}

void Dialog::AddSound(const ClipPtr& clip) {
    if (!clip) return;
    // Compares pointers, not names. Of two different clips with the same name both are kept, and
    // GetSound returns the one added first.
    if (std::find(listCustomSound.begin(), listCustomSound.end(), clip) == listCustomSound.end())
        listCustomSound.push_back(clip);
}

// --- input ---

void Dialog::OnPointerClick(const engine::PointerEventData& /*data*/) { OnTapped(); }

void Dialog::OnTapped() {
    // A dialogue with both a raycast target and a collider hears one tap twice; and a tap with
    // a key in the same frame is still one wish to go on.
    const int frame = engine::Time::frameCount();
    if (frame == running_.lastTapFrame) return;
    // Recorded before OnSkip, which can end the dialogue and run its callback, so no member is
    // touched after that call.
    running_.lastTapFrame = frame;
    OnSkip();
}

bool Dialog::IsOnCollider(engine::Vector2 screenPoint) const {
    if (!gameObject()->GetComponent<engine::Collider2D>()) return false;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    // Goes through all colliders at the point, so one lying over the dialogue does not block the
    // tap. Only a collider on this very object counts, not one on a child.
    for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll({world.x, world.y}))
        if (hit->gameObject() == gameObject()) return true;
    return false;
}

bool Dialog::IsOnRaycastTarget(engine::Vector2 screenPoint) const {
    const engine::Graphic* top = engine::EventSystem::RaycastTop(screenPoint);
    // Walks up from the topmost graphic, so a tap on a child label counts as a tap on the
    // dialogue, while a foreign graphic drawn above it blocks the tap. With no graphic hit the
    // loop does not start.
    for (const engine::Transform* t = top ? top->transform() : nullptr; t; t = t->parent())
        if (t == transform()) return true;
    return false;
}

bool Dialog::TappedOnCollider() const {
    // Only a lifted finger counts, so a touch held over several frames gives one skip.
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::Ended && IsOnCollider(touch.position)) return true;
    return false;
}

bool Dialog::ClickedWithMouse() const {
    // Where the device has touch the mouse already arrives as a touch.
    if (engine::Input::touchSupported() || !engine::Input::GetMouseButtonUp(0)) return false;
    const engine::Vector2 at = engine::Input::mousePosition();
    return IsOnCollider(at) || IsOnRaycastTarget(at);
}

void Dialog::Update() {
    // However many of these hold in a frame, OnTapped is called once, and its frame check also
    // absorbs an OnPointerClick from the same frame.
    if (engine::Input::GetKeyDown("space") || engine::Input::GetKeyDown("return") || TappedOnCollider() ||
        ClickedWithMouse())
        OnTapped();
}
