#pragma once
// LevelData: the chart of one play. It finds the chart text (the stage's own chart, a downloaded
// chart, or the packaged one), reads it in either file format, and turns the loaded notes into
// the working list that play consumes: side conversion, tempo segments, the stage's note mapping
// and the thinning of crowded rows. The game controller takes due notes with GetNextNote.
//
// Every Init starts from an empty chart: no notes, no tempo segments, no note handed out yet and
// zero midi sums.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/scene/Resources.h"
#include "songs/SongStage.h"
#include "songs/BPMInfo.h"
#include "songs/BoxBaseData.h"
#include "songs/LevelDataContext.h"
#include "songs/LevelSong.h"

class LevelData : public engine::Component {
public:
    static constexpr const char* SECTION_FORMAT_MARK = "sectionNotes";
    static constexpr const char* CHART_FOLDER = "Level/";
    static constexpr const char* CHARACTER_TEST_CHART_FOLDER = "LevelCharacterTest/";
    static constexpr const char* FALLBACK_CHART = "Level/tutorial";
    static constexpr const char* MISSING_CHART_TEXT = "Khong tim thay Level ";
    // End time, and step and beat counts at the end, of the closing tempo segment.
    static constexpr int CLOSING_SEGMENT_END = 999999;

    // Working list: one copy of every loaded note, in the same order; play marks these.
    std::vector<BoxBaseData> boxes;
    // The notes as read from the chart, sorted by start_time.
    std::vector<BoxBaseData> boxesOriginal;
    // Added by the game controller to its base note speed.
    float offsetSpeed = 0.0f;
    int minLength = 0;
    int numNote = 0;
    int bpm = 0;
    float startTime = 0.0f;
    float endTime = 0.0f;
    // Midi sums, then averages, of the player's and the opponent's notes.
    int averageHeroMidi = 0;
    int averageOpMidi = 0;
    // The record of the last section-format load; none after any other load.
    std::shared_ptr<LevelSong> level;
    engine::Ref<SongStage> mapData;
    // Index in `boxes` of the last note handed out by GetNextNote.
    int lastNoteIndex = -1;
    std::vector<BPMInfo> listBPMChanged;
    int heroNoteCount = 0;
    int opNoteCount = 0;
    // The level state this chart was loaded under (difficulty, mode, character swap).
    LevelDataContext context;
    // Where the last Init found its chart text (a file path or the stage's chart asset), and
    // why that chart could not be read at all (empty when it was read, even partly).
    std::string chartSource;
    std::string loadError;

    // Loads the chart named fileName (song file key followed by the difficulty text) under the
    // live level state. songId is not used.
    void Init(const std::string& songId, const std::string& fileName, SongStage* map);
    // The same under an explicit level state.
    void Init(const std::string& songId, const std::string& fileName, SongStage* map,
              const LevelDataContext& levelState);
    // Loads a chart from a text asset (voice charts); mapData is kept.
    void Init(const engine::TextAsset& asset);
    void Init(const engine::TextAsset& asset, const LevelDataContext& levelState);

    // Mapping pass and same-row thinning; the readers call it last. It can run again after the
    // stage's run-time mapping rules change.
    virtual void ProcessData();
    // Section format; returns the record, none when the text could not be read.
    virtual std::shared_ptr<LevelSong> LoadV2(const std::string& text);
    // Compact format.
    virtual void LoadV1(const std::string& text);

    // The notes that became due by `time` and have not been handed out; the caller marks them.
    std::vector<BoxBaseData*> GetNextNote(float time);
    // Drawing-order offsets for notes that overlap the next note of their lane at this speed.
    void CalculateOffsetSortingOrderForEachNote(float speed);
    // Midi averages per side, and lanes taken from the midi numbers.
    void CaculateMidi();
    // Seconds per beat; infinite for a tempo of 0.
    float TimePerBeat() const { return 60.0f / static_cast<float>(bpm); }
    // Run on a voice chart: decides which character sings each of its notes from the notes of
    // the song's chart around it.
    void PrepareVoiceData(LevelData& chart, SongStage* map);

    // Moves a note with id 4..7 to the other side when the stage's mapping asset says so.
    void ConvertNoteSide(BoxBaseData& note) const;

protected:
    // Sorts the loaded notes, then builds the working list and tempo segments and processes them.
    void FinishLoad();
    void BuildNoteList();

private:
    void ResetChart();
    // The chart text for fileName; false (with the reason in `error`) when there is none or it
    // could not be read. `source` receives where the text was found (or looked for last).
    bool FindChartText(const std::string& fileName, SongStage* map, std::string& text, std::string& source,
                       std::string& error) const;
    void LoadText(const std::string& text);
    void ThinSameRowNotes();
};
