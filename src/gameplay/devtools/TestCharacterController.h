#pragma once
// TestCharacterController: a keyboard tester of a character's poses in a development scene.
// On its first frame it takes the first stage character of the scene and registers it with
// the beat ticker on its own object, so the character idles on the beat. Then, every frame:
//   key 0 picks hold mode, 1 tap mode, 2 miss mode;
//   an arrow press (left 0, down 1, up 2, right 3) sings in tap mode, misses in miss mode and
//   starts a held pose in hold mode; an arrow release in hold mode ends the held pose;
//   the i-th special key plays the i-th special animation by name (space: "jump").
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Character;

class TestCharacterController : public engine::Component {
public:
    engine::Ref<Character> character;
    // Hold mode is both flags off.
    bool isTapMode = false;
    bool isMissMode = false;
    std::vector<std::string> specialAnims{"jump"};
    std::vector<std::string> specialKeys{"space"};

    void Start() override;
    void Update() override;
};
