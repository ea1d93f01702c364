#pragma once
// SFZItem: one region of a character's sound font: the keys it plays and where its samples lie
// inside the character's clip. The members carry the names of the region-list file's keys; the
// ones the player does not use are still read and kept with the region.
#include <string>

#include <nlohmann/json_fwd.hpp>

class SFZItem {
public:
    // -1 when unset.
    int key = -1;
    int lokey = 0;
    int hikey = 0;
    int pan = 0;
    std::string loop_mode;
    int pitch_keycenter = 0;
    std::string region_label;
    int tune = 0;
    // Sample positions inside the clip.
    int offset = 0;
    int end = 0;
    int loop_start = 0;
    // Below 1: the loop ends at `end`.
    int loop_end = 0;
    std::string sample;
    int lfo06_wave = 0;
    int lfo06_pitch = 0;
    int lfo06_pitch_oncc129 = 0;
    int lfo06_pitch_oncc1 = 0;
    std::string lfo06_freq;
    int amplitude_oncc11 = 0;
    int amplitude_curvecc11 = 0;

    // The key the samples were recorded at.
    int GetKeyCenter() const { return key == -1 ? pitch_keycenter : key; }
};

void to_json(nlohmann::json& j, const SFZItem& item);
void from_json(const nlohmann::json& j, SFZItem& item);
