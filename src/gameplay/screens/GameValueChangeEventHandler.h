#pragma once
// Value-change handlers of a stage: editor-set events that fire when the play's accuracy (in
// percent, 0 to 100) or health fraction (health over the bar's maximum) moves into a range.
// An entry holds v when min <= v < max; the first entry in list order that holds a value is
// that value's range. The game controller feeds every active handler the stage lists after each
// accuracy or health update.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"

struct GameValueChangeEventData {
    float min = 0;
    float max = 0;
    engine::Event<> trigger;

    bool Contains(float v) const { return min <= v && v < max; }
};

class GameValueChangeEventHandler : public engine::Component {
public:
    float currentValue = 0;
    std::vector<GameValueChangeEventData> listEvents;

    // The first entry holding v, or null.
    GameValueChangeEventData* FindEntry(float v);

    // The base handler stores v and fires the range of the stored value, every time.
    virtual void OnGameValueChange(float v);
    virtual void TriggerEvent();

protected:
    // The subclasses' rule: the range of v fires only when it differs from the range of the
    // last value seen.
    void FireOnRangeChange(float v);
};

// Fed with the accuracy in percent.
class GameAccuracyHandler : public GameValueChangeEventHandler {
public:
    // Starts from the running play's accuracy.
    void Start() override;
    void OnGameValueChange(float v) override { FireOnRangeChange(v); }
};

// Fed with the health fraction.
class GameHealthChangeEventHandler : public GameValueChangeEventHandler {
public:
    // Starts from the running play's health fraction.
    void Start() override;
    void OnGameValueChange(float v) override { FireOnRangeChange(v); }
};
