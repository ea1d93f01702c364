#pragma once
// SFZItem: one region of a character's sound font: the keys it plays and where its samples lie
// inside the character's clip.
#include <nlohmann/json_fwd.hpp>

class SFZItem {
public:
    // -1 when unset.
    int key = -1;
    int pitch_keycenter = 0;
    int lokey = 0;
    int hikey = 0;
    // Sample positions inside the clip.
    int offset = 0;
    int end = 0;
    int loop_start = 0;
    // 0 or less: the region does not loop.
    int loop_end = 0;

    // The key the samples were recorded at.
    int GetKeyCenter() const { return key == -1 ? pitch_keycenter : key; }
};

void to_json(nlohmann::json& j, const SFZItem& item);
void from_json(const nlohmann::json& j, SFZItem& item);
