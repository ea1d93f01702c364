/*
 * Prints a tempo segment as a single line of text, listing the fields as stored, without checking
 * or recalculating the counters.
 */
#include "songs/BPMInfo.h"

#include <sstream>

std::string BPMInfo::ToString() const {
    std::ostringstream out;
    out << "BPMInfo: startTime = " << startTime << ", endTime = " << endTime << ", fromBpm = " << fromBpm
        << ", toBpm = " << toBpm << ", curStepAtStartTime = " << curStepAtStartTime
        << ", curBeatAtStartTime = " << curBeatAtStartTime << ", curStepAtEndTime = " << curStepAtEndTime
        << ", curBeatAtEndTime = " << curBeatAtEndTime;
    return out.str();
}
