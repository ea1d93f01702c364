#pragma once
// TextGameController: a small word puzzle a stage can open over the play. A word is picked from
// weighted pools, its letters are hidden in a row of slots and offered shuffled on letter
// buttons, and the player taps the letters in the word's order before the timer runs out.
// The stage's animation events open it (AnimationTool::ShowTextGameController with a time
// budget in seconds); what a right or wrong letter, a completed word, a timeout or the closing
// does is wired to its events.
//
// Closing (a completed word, a wrong letter, the timeout, or Close) stops the timer: a timer
// that would finish after the game closed does nothing, so no onOutOfTime follows a completed
// or failed word. Taps while closed are ignored.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UI.h"

class ImageAnimate;
class TimeCountDown;

// One word pool: the seconds a word of it gets, its weight among the pools, its words.
struct TextGameTextList {
    float time = 0.0f;
    float percent = 0.0f;
    std::vector<std::string> listText;
};

// Reads word pools from a JSON array of {"time", "percent", "listText"}. Text that is not such
// an array gives no pools (and `error`, when given, says why); entries that are not objects are
// skipped, and words that are not strings are left out.
std::vector<TextGameTextList> ReadTextGamePools(const std::string& text, std::string* error = nullptr);

class TextGameController : public engine::Component {
public:
    static inline engine::Ref<TextGameController> ins;

    static constexpr const char* FALLBACK_WORD = "HAHA";
    static constexpr int FALLBACK_SECONDS = 12;
    static constexpr const char* QUESTION_SPRITE_PREFIX = "1QUESTION";
    static constexpr const char* LETTER_SOUND = "clickText";

    // --- set by the scene ---
    std::vector<TextGameTextList> dataConfig;
    // A packaged word pool file read into dataConfig when the game wakes (when set).
    std::shared_ptr<engine::TextAsset> dataConfigAsset;
    engine::Ref<TimeCountDown> timeCountDown;
    std::vector<std::shared_ptr<engine::Sprite>> missingAlphaBet;
    // The slots of the hidden word; each slot's first child is the cover over its letter.
    std::vector<engine::Ref<ImageAnimate>> missingTextList;
    // The letter buttons.
    std::vector<engine::Ref<engine::Text>> textList;
    engine::Event<> onCompleteText;
    engine::Event<> onOutOfTime;
    engine::Event<> onWrongText;
    engine::Event<> onTrueText;
    engine::Event<> onClose;

    // --- run-time state ---
    int letterIndex = 0;
    int timeLimit = 0;
    std::string word = "TEST";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Picks and shows a word for a budget of `maxTime` seconds and starts the timer.
    void Play(int maxTime);
    // A letter button's tap.
    void OnLetterTapped(engine::Text* letter);
    // Hides the overlay, stops the timer and invokes onClose.
    void Close();
    // Picks a word and sets timeLimit: a pool whose time fits maxTime, drawn by weight, then a
    // word of it; "HAHA" with 12 s when none is drawn.
    std::string RandomText(int maxTime);

    // Whether the overlay is up.
    bool isOpen() const;
    // The letter sprites of one character of the word.
    std::vector<std::shared_ptr<engine::Sprite>> SpritesOf(char letter) const;

private:
    engine::GameObject* Overlay() const;
    void OnTimerFinished();
    // Counts the words played: a finish of an earlier word's timer does nothing.
    int run_ = 0;
};

// The tap component of a letter button: sends the tap of its label to the word game. Touches
// (and, where the device has touch, the mouse as a touch) come through the UI event system; on a
// device without touch a release of mouse button 0 over the label counts as its tap.
class TextGameLetter : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<TextGameController> game;
    void OnPointerClick(const engine::PointerEventData& data) override;
    void Update() override;
};

// Registers the word game's component types with the prefab loader.
void RegisterTextGameTypes();
