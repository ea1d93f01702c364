#pragma once
// NoteTimingRecord: a sub-note entry of a compact chart's note, from the note's "notes" and
// "extra_notes" lists. The chart reader keeps them with their note; play does not read them.
#include <memory>
#include <vector>

class NoteTimingRecord {
public:
    float startTime = 0.0f;
    int noteId = 0;
    float volume = 0.0f;
    float length = 0.0f;
    // Only entries of "extra_notes" carry one; 0 for entries of "notes".
    int offsetTime = 0;
    float subSizeY = 0.0f;

    NoteTimingRecord() = default;
    NoteTimingRecord(int noteId, float volume, float startTime, float length)
        : startTime(startTime), noteId(noteId), volume(volume), length(length) {}
    NoteTimingRecord(int noteId, float volume, float startTime, float length, int offsetTime, float subSizeY)
        : startTime(startTime), noteId(noteId), volume(volume), length(length), offsetTime(offsetTime),
          subSizeY(subSizeY) {}
};

// The two lists of one note, in file order.
struct NoteTimingRecords {
    std::vector<NoteTimingRecord> notes;
    std::vector<NoteTimingRecord> extraNotes;
};
