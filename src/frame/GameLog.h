#pragma once
// GameLog: where game code sends its progress and diagnostic texts. The messages are dropped:
// nothing is written, and any value (or none) is accepted.
class GameLog {
public:
    template <class... A>
    static void Log(A&&...) {}
    template <class... A>
    static void LogError(A&&...) {}
};
