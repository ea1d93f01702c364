#pragma once
// Dialog: a scripted conversation between characters. A text box types each line (0.05 s a
// visible character, rich-text tags kept whole), the speaker's portrait plays an expression
// while a voice blip repeats, and the box animator gets triggers when the speaker or the box
// style changes. A tap on the dialogue (its raycast target or its 2D collider), its skip
// button, the space or return key, or the mouse button completes the typing, then shows the
// next line, and after the last line ends it. On a device without touch a click of mouse
// button 0 on it does the same.
//
// Dialogue files (under "maps/", with "-" + language code variants, "en" using the path itself):
//   plain: one line each, ":speaker:text" or ":speaker:expression:text" (a file has
//          expressions only when every kept line splits into more than three ':' parts; the
//          text keeps any further ':');
//   JSON:  {"dialogue": [{"portrait", "expression", "text", "boxState", "sound"}, ...]}, any
//          text that begins with "{".
// A file that cannot be loaded or read logs the reason and ends the dialogue; `onEnd` still
// runs, exactly once, so whoever waits for it (a frozen tutorial) goes on.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/scene/Resources.h"
#include "engine/core/Routine.h"
#include "engine/animation/Tween.h"
#include "engine/ui/UI.h"

// The end callback of one load of one dialogue. A copy of the dialogue (a template copied while
// it runs) starts without it, so no callback runs twice.
class DialogEndCallback {
public:
    DialogEndCallback() = default;
    DialogEndCallback(std::function<void()> fn) : fn_(std::move(fn)) {}
    DialogEndCallback(const DialogEndCallback&) {}
    DialogEndCallback(DialogEndCallback&& other) noexcept : fn_(std::move(other.fn_)) { other.fn_ = nullptr; }
    DialogEndCallback& operator=(const DialogEndCallback&) {
        fn_ = nullptr;
        return *this;
    }
    DialogEndCallback& operator=(DialogEndCallback&& other) noexcept {
        fn_ = std::move(other.fn_);
        other.fn_ = nullptr;
        return *this;
    }
    DialogEndCallback& operator=(std::function<void()> fn) {
        fn_ = std::move(fn);
        return *this;
    }
    DialogEndCallback& operator=(std::nullptr_t) {
        fn_ = nullptr;
        return *this;
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    void operator()() const { fn_(); }

private:
    std::function<void()> fn_;
};

class Dialog : public engine::Component, public engine::IPointerClickHandler {
public:
    using ClipPtr = std::shared_ptr<engine::AudioClip>;
    using TextAssetPtr = std::shared_ptr<engine::TextAsset>;

    // The speaker id of the player's own character in dialogue files.
    static constexpr const char* PLAYER_SPEAKER_ID = "player";
    static constexpr const char* RESOURCE_FOLDER = "maps/";
    static constexpr const char* DEFAULT_VOICE_RESOURCE = "Audio/pixelText";
    static constexpr const char* CLICK_SOUND = "clickText";
    static constexpr const char* LOAD_ERROR = "Error load text assets ";
    static constexpr float SECONDS_PER_CHARACTER = 0.05f;
    // How long a typed line stays before autoRun shows the next.
    static constexpr float AUTO_RUN_DELAY = 1.0f;
    // A portrait this close to the centre (world x) opens the centred box, never mirrored.
    static constexpr float CENTER_RANGE = 2.0f;

    // --- set by the stage or the scene ---
    engine::Ref<engine::GameObject> opPlayer;
    engine::Ref<engine::GameObject> myPlayer;
    bool isUseCustomCharacter = false;
    // Portraits chosen by name (the speaker id, ignoring case).
    std::vector<engine::Ref<engine::GameObject>> listCustomPlayer;
    // Portraits that show the previous line's speaker.
    std::vector<engine::Ref<engine::GameObject>> listCustomPlayerBefore;
    engine::Ref<engine::Text> dialogText;
    // Shows the previous line; optional.
    engine::Ref<engine::Text> dialogTextBefore;
    // Resource name of the dialogue file under "maps/"; empty: the path given to Load.
    std::string dialogTextId;
    TextAssetPtr dialogTextAsset;
    // One file per language index.
    std::vector<TextAssetPtr> listDialogTextAsset;
    // Plays one random line of a plain file only.
    bool isRandomText = false;
    // Voice blips by name (ignoring case).
    std::vector<ClipPtr> listCustomSound;
    ClipPtr opPlayerSound;
    ClipPtr myPlayerSound;
    ClipPtr defaultPlayerSound;
    ClipPtr dialogCloseSound;
    // Kept for the stage's content; the dialogue itself does not read it.
    bool isOpPlayerSoundLoop = true;
    // Shows the next line by itself one second after a line has been typed.
    bool autoRun = false;
    // Lines carry an expression field; decided again on every load.
    bool hasExpression = false;
    engine::Ref<engine::Animator> animBoxState;

    // --- run-time state ---
    std::vector<std::string> lines;
    // The "dialogue" array of a JSON file; null for a plain file.
    nlohmann::json jsonLines;
    // -1 before the first line; Load does not reset it (a dialogue is loaded once).
    int lineIndex = -1;
    DialogEndCallback onEnd;
    std::string speaker;
    std::string expression;
    std::string lineText;
    std::string boxState;
    std::string lineSound;
    bool isPlayerSpeaking = false;
    bool isSpeakerChanged = false;
    bool isBoxStateChanged = false;

    // Chooses the file (language variant, packaged list, the path), reads it and shows the
    // first line; `callback` runs once when the dialogue ends, however it ends.
    void Load(const std::string& path, std::function<void()> callback);
    // Load(dialogTextId, none).
    void Load();
    // Completes the typing of the current line, or shows the next line, or ends.
    void NextLine();
    // The skip button and a tap on the dialogue: NextLine and the "clickText" sound.
    void OnSkip();
    // Deactivates the dialogue, stops the typing where it is and calls onEnd once.
    void End();

    ClipPtr GetSound(const std::string& name) const;
    void AddSound(const ClipPtr& clip);
    // The portrait of the current line (see the data fields); a missing myPlayer or opPlayer
    // is first replaced by the first custom portrait.
    engine::GameObject* GetCurrentPlayer();

    // Whether the current line is still typing.
    bool isTyping() const { return running_.typing && running_.typing->IsActive(); }
    // The voice blip of the current line: its own sound, else the speaker side's, else the
    // default one.
    ClipPtr CurrentVoice() const;
    // The trigger prefix of the current portrait: "center-" near the centre, else empty.
    std::string BoxPrefix();
    // Whether the dialogue file was a JSON one.
    bool isJson() const { return jsonLines.is_array(); }
    int lineCount() const;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(const engine::PointerEventData& data) override;

private:
    TextAssetPtr ChooseFile(const std::string& basePath) const;
    // Reads the text into lines (and jsonLines); false with a logged reason when it cannot.
    bool ReadText(const std::string& text, const std::string& path);
    bool ReadPlainLine();
    void ReadJsonLine();
    void ShowLine();
    void ShowPortraits();
    void UpdateBox();
    void PlayExpression(engine::GameObject* portrait);
    void StopExpression(engine::GameObject* portrait);
    void OnTyped();
    void StopTyping();
    // Stops the typing and the voice, and calls onEnd once.
    void Finish();
    bool IsOnCollider(engine::Vector2 screenPoint) const;
    bool IsOnRaycastTarget(engine::Vector2 screenPoint) const;
    bool TappedOnCollider() const;
    // A release of mouse button 0 over the dialogue on a device without touch.
    bool ClickedWithMouse() const;
    // A tap, a click or a key: at most one skip a frame.
    void OnTapped();

    engine::Routine VoiceLoop(ClipPtr clip);
    engine::Routine AutoRunAfterDelay();

    // What a running line holds. A copy of the dialogue (a template instantiated) starts with
    // none of it, so it never completes or stops the original's typing.
    struct Running {
        engine::Tween::Ptr typing;
        engine::RoutineHandle voice;
        engine::RoutineHandle autoRun;
        engine::Ref<engine::GameObject> expressionPortrait;
        int lastTapFrame = -1;
        Running() = default;
        Running(const Running&) {}
        Running& operator=(const Running&) { return *this; }
    };
    Running running_;
};
