#pragma once
// A small game scene for the event tests: a game controller that records the listener items
// handed to it and reports a play clock the test sets, the song statics store that points at
// it, the note event dispatcher, and a stage with its event track.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "gameplay/controller/GameController.h"
#include "songs/BPMInfo.h"
#include "songs/DataEventHandler.h"
#include "songs/EventHandler.h"
#include "songs/GameStatic.h"
#include "songs/NoteEventItem.h"

namespace eventtest {

class RecordingGame : public GameController {
public:
    float musicTime = 0.0f;
    int tempo = 120;
    std::vector<BPMInfo> chartSegments;
    // Tags of the items handed over, in order.
    std::vector<std::string> handled;

    void HandleEvent(const Rilo::NoteEventItem& item) override { handled.push_back(item.noteTag); }
    float GetCurrentTimePlay() const override { return musicTime; }
    int GetCurrentBpm() const override { return tempo; }
    const std::vector<BPMInfo>* GetChartTempoSegments() const override { return &chartSegments; }
};

struct Scene {
    RecordingGame* game = nullptr;
    Rilo::EventHandler* dispatcher = nullptr;
    DataEventHandler* track = nullptr;

    Scene() {
        auto* gameObject = engine::GameObject::Create("game");
        game = gameObject->AddComponent<RecordingGame>();
        gameObject->AddComponent<GameStatic>()->gameController = game;
        dispatcher = engine::GameObject::Create("dispatcher")->AddComponent<Rilo::EventHandler>();
        track = engine::GameObject::Create("map")->AddComponent<DataEventHandler>();
    }
};

// A timed-event listener answering events of this tag on the player's side, with any note id.
inline std::shared_ptr<Rilo::NoteEventItem> TimedListener(const std::string& tag, bool playerSide = true) {
    return std::make_shared<Rilo::NoteEventItem>(Rilo::EventHandler::ID_FOR_ALL_NOTE, tag, "Lyric", "", "", "",
                                                 playerSide, NoteEventType::DATA_MUSIC_TRIGGER, -1.0f, -1, -1);
}

inline std::shared_ptr<engine::TextAsset> Text(const std::string& name, const std::string& text) {
    auto asset = std::make_shared<engine::TextAsset>();
    asset->name = name;
    asset->text = text;
    return asset;
}

// One tempo for the whole song: the form the chart's closing segment has.
inline BPMInfo SteadyTempo(int bpm) {
    BPMInfo segment(0.0f, 999999.0f, bpm, bpm);
    segment.curStepAtEndTime = 999999;
    segment.curBeatAtEndTime = 999999;
    return segment;
}

}  // namespace eventtest
