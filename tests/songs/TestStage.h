#pragma once
// A stage for the song-side tests: the clips, charts, voice chart, mapping and video a song's
// stage carries, with the two singers a test sets (none unless set).
#include "songs/IVoiceSinger.h"
#include "songs/SongStage.h"

namespace songtest {

class TestStage : public SongStage {
public:
    IVoiceSinger* mySinger = nullptr;
    IVoiceSinger* opSinger = nullptr;
    IVoiceSinger* MySinger() const override { return mySinger; }
    IVoiceSinger* OpSinger() const override { return opSinger; }
};

}  // namespace songtest
