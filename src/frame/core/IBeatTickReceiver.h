#pragma once
// IBeatTickReceiver: a component that wants to hear each beat of the music.
class IBeatTickReceiver {
public:
    virtual ~IBeatTickReceiver() = default;
    virtual void Tick(int bpm) = 0;
};
