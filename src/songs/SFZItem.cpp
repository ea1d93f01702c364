/*
 * Reads and writes one sound-font region as JSON, with both directions driven by one field list,
 * so a key can't be written under one name and read under another.
 */
#include "songs/SFZItem.h"

#include <nlohmann/json.hpp>

#include "frame/core/JsonFields.h"

// The member name is also the JSON key, through #field, so renaming a member changes the file
// format.
#define FOURLANE_SFZ_JSON_FIELDS(X)                                                                    \
    X(key) X(lokey) X(hikey) X(pan) X(loop_mode) X(pitch_keycenter) X(region_label) X(tune) X(offset) \
    X(end) X(loop_start) X(loop_end) X(sample) X(lfo06_wave) X(lfo06_pitch) X(lfo06_pitch_oncc129)      \
    X(lfo06_pitch_oncc1) X(lfo06_freq) X(amplitude_oncc11) X(amplitude_curvecc11)

void to_json(nlohmann::json& j, const SFZItem& item) {
    j = nlohmann::json::object();
#define FOURLANE_WRITE_FIELD(field) JsonFields::Write(j, #field, item.field);
    FOURLANE_SFZ_JSON_FIELDS(FOURLANE_WRITE_FIELD)
#undef FOURLANE_WRITE_FIELD
}

void from_json(const nlohmann::json& j, SFZItem& item) {
#define FOURLANE_READ_FIELD(field) JsonFields::Read(j, #field, item.field);
    FOURLANE_SFZ_JSON_FIELDS(FOURLANE_READ_FIELD)
#undef FOURLANE_READ_FIELD
}
