#pragma once
// WeekProgressionUI: the story weeks' road on the week-clear screen. It scrolls to a week and
// plays the unlock of the next week and the clear of a week; the road's art and animations come
// with the story screens, so for now it keeps what it was asked last.
#include "engine/core/Component.h"

class WeekProgressionUI : public engine::Component {
public:
    int scrolledWeek = -1;
    float scrollSeconds = 0;
    int clearedWeek = -1;
    bool unlockNextWeekPlayed = false;

    void ScrollToWeek(int week, float seconds) {
        scrolledWeek = week;
        scrollSeconds = seconds;
    }
    void PlayAnimUnlockNextWeek() { unlockNextWeekPlayed = true; }
    void PlayAnimClearWeek(int week) { clearedWeek = week; }
};
