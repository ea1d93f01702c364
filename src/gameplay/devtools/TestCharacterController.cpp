/*
 * Drives the scene's character from the keyboard. Start finds the character and hooks it to the
 * beat ticker; Update then reads the mode keys, the arrows and the special keys each frame. The
 * two mode flags choose what an arrow does, and with both off it holds a long note until release.
 */
#include "gameplay/devtools/TestCharacterController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "gameplay/stage/Character.h"
#include "songs/BPMTick.h"

namespace {

// The index is the direction number handed to the character, so "left" is 0 and "right" is 3;
// reordering changes which way it sings.
constexpr const char* kArrows[4] = {"left", "down", "up", "right"};

}  // namespace

void TestCharacterController::Start() {
    character = engine::FindObjectOfType<Character>();
    Character* c = character.get();
    if (!c) {
        engine::Debug::LogWarning("TestCharacterController: no character in the scene");
        return;
    }
    if (BPMTick* ticker = GetComponent<BPMTick>())
        ticker->Add(c->gameObject());
    else
        engine::Debug::LogWarning("TestCharacterController: no beat ticker on " + gameObject()->name() +
                                  "; the character does not idle on the beat");
}

void TestCharacterController::Update() {
    using engine::Input;
    // Each mode key sets both flags, so tap and miss are never on together after a press.
    if (Input::GetKeyDown("0")) isTapMode = isMissMode = false;
    if (Input::GetKeyDown("1")) {
        isTapMode = true;
        isMissMode = false;
    }
    if (Input::GetKeyDown("2")) {
        isTapMode = false;
        isMissMode = true;
    }
    Character* c = character.get();
    // The mode keys are read above this exit, so they work without a character too.
    if (!c) return;
    for (int direction = 0; direction < 4; ++direction) {
        if (Input::GetKeyDown(kArrows[direction])) {
            if (isTapMode)
                c->Sing(direction);
            else if (isMissMode)
                c->MissNote(direction);
            else
                c->SingLongStart(direction);
        }
        // Taps and misses have no end call, so a release counts in long-note mode only.
        if (Input::GetKeyUp(kArrows[direction]) && !isTapMode && !isMissMode) c->SingLongEnd(direction);
    }
    // The shorter list sets the limit: three animations with two keys give two pairs, and the
    // third animation is ignored.
    const size_t specials = std::min(specialAnims.size(), specialKeys.size());
    for (size_t i = 0; i < specials; ++i)
        if (Input::GetKeyDown(specialKeys[i])) c->PlayAnimationByName(specialAnims[i]);
}
