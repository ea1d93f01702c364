#pragma once
// Note: one section of a section-format chart, as read from the file. The notes themselves
// ("sectionNotes") become BoxBaseData entries of the chart.

class Note {
public:
    int sectionBeats = 0;
    int typeOfSection = 0;
    bool gfSection = false;
    bool altAnim = false;
    // The section's notes are the player's.
    bool mustHitSection = false;
    // The section sets a new tempo, `bpm`.
    bool changeBPM = false;
    int bpm = 0;
};
