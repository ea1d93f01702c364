#pragma once
// BPMInfo: one tempo segment of a chart. From startTime to endTime the song plays at fromBpm;
// toBpm starts at endTime. The counters give the steps and beats played from the start of the
// song to the segment's ends (a beat is 60 / tempo seconds, a step 15 / tempo seconds).
#include <string>

class BPMInfo {
public:
    float startTime = 0.0f;
    float endTime = 0.0f;
    int fromBpm = 0;
    int toBpm = 0;
    int curStepAtStartTime = 0;
    int curBeatAtStartTime = 0;
    int curStepAtEndTime = 0;
    int curBeatAtEndTime = 0;

    BPMInfo() = default;
    BPMInfo(float startTime, float endTime, int fromBpm, int toBpm)
        : startTime(startTime), endTime(endTime), fromBpm(fromBpm), toBpm(toBpm) {}

    std::string ToString() const;
};
