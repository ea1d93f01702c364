#pragma once
// TutorialController: turns the song "tutorial" into a guided lesson on top of the ordinary game
// controller. It watches the tiles on screen and the player's touches and freezes the play
// (PAUSE_TUTORIAL) at four moments, showing a hand or warning marker and, for three of them, a
// short dialogue:
//   tap          a player tile gone past the line untouched: a hand at its lane; a touch of
//                any tile resumes. Repeats whenever a tile is late again.
//   long note    the first untouched player long tile on the line (once): a hand and a dialogue.
//   opponent     the first opponent tile on the line after the player's first touch (once): a
//                warning, a dialogue, the tile's icon drawn above the overlay meanwhile.
//   wrong tap    the first miss or wrong tap while playing (once): a warning and a dialogue.
// A dialogue step resumes when its dialogue ends. The markers and dialogues are resources loaded
// by name; one that is missing is logged and the play goes on as if its dialogue had ended.
//
// Opponent tiles of the tutorial are not spawned until the player has touched a first tile: the
// controller holds the shared "ISOPNINTU" setting at 0 until then.
//
// At most one marker exists: a new marker replaces the one on screen. Steps run only while the
// play is PLAYING (a freeze from any other state does not take).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class BoxBase;
class GameController;

class TutorialController : public engine::Component {
public:
    static constexpr const char* HAND = "tutorial-hand";
    static constexpr const char* WARNING = "tutorial-warning";
    static constexpr const char* LONG_NOTE_DIALOG = "tutorial-long-note";
    static constexpr const char* OPPONENT_DIALOG = "tutorial-opponent-note";
    static constexpr const char* WRONG_TAP_DIALOG = "tutorial-wrong-tap";
    // The sorting order of an opponent tile's icon while its dialogue shows.
    static constexpr int RAISED_ICON_ORDER = 200;

    // One freeze: the step ("tap", "long", "opponent", "wrong"); the song time its moment came
    // (a tile got late, or reached the line's reach, worked out from the tile's note time and the
    // scroll speed as the judging does, so it does not depend on the frame the freeze fell in;
    // a wrong tap's is the clock's); the song time the clock stands at; and the chart time of the
    // note it is about (-1 for a wrong tap without one).
    struct Step {
        std::string step;
        double songTime = 0.0;
        double frozenAt = 0.0;
        double noteTime = -1.0;
    };
    // The freezes of the current (or last) tutorial play, in order; cleared when a tutorial
    // starts. The headless play reports it.
    static inline std::vector<Step> ShownSteps;

    engine::Ref<engine::GameObject> tutorialMarker;
    bool isOpponentNoteShown = false;
    bool isLongNoteShown = false;
    bool isWrongTapShown = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The controller's touched-tile event: ends a freeze and lets the opponent tiles come.
    void OnTouchBox(BoxBase* box);
    // The controller's missed-tile-or-wrong-tap event: the wrong-tap step, once.
    void OnMissOrWrongTap(BoxBase* box);

    // The dialogue object a dialogue step shows (empty when none is open).
    engine::GameObject* openDialog() const { return openDialog_.get(); }

private:
    GameController* Game() const;
    // Freezes the play; false (nothing frozen) when the play was not PLAYING.
    // `moment`: how the step's moment follows from its tile (see Step).
    enum class Moment { Late, ReachesLine, Now };
    bool Freeze(const char* step, const BoxBase* box, Moment moment);
    // Replaces the marker with a new copy of the named resource at (x, tap line y, 0).
    void ShowMarker(const char* resource, float x);
    void DropMarker();
    // Instantiates the named dialogue resource and loads it; `onEnd` runs once when it ends, at
    // once when the resource or its dialogue is missing.
    void ShowDialog(const char* resource, void (*onEnd)(TutorialController&));
    float TapLineY() const;
    void RunTapAndOpponentSteps(GameController& game);
    void RunLongNoteStep(GameController& game);

    static void EndLongNote(TutorialController& self);
    static void EndOpponent(TutorialController& self);
    static void EndWrongTap(TutorialController& self);

    engine::Ref<GameController> game_;
    engine::Ref<engine::GameObject> openDialog_;
    // The opponent tile whose icon was raised, and the icon's order before.
    engine::Ref<BoxBase> raisedBox_;
    int raisedIconOrder_ = 0;
    int touchListener_ = 0;
    int missListener_ = 0;
};
