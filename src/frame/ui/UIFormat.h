#pragma once
// Formatting helpers of the screens: score numbers and the two countdown forms
// ("1h 2m 5sec" for countdown widgets, "1:02:05" for song time bars).
#include <string>
#include <vector>

namespace engine {
class Animator;
}

class UIFormat {
public:
    // True when some element equals the text, both lower-cased (ASCII letters).
    static bool ContainsIgnoreCase(const std::vector<std::string>& texts, const std::string& text);

    // The shortest text that reads back as the same number, without grouping: 3 -> "3",
    // 0.8f -> "0.8", 2.5 -> "2.5" (a counter's or a boost factor's plain form).
    static std::string PlainNumber(float value);
    static std::string PlainNumber(double value);
    // Same as TextUtils::FormatNumber ("{0:#,###0}").
    static std::string FormatNumber(double value);
    // False for no animator; else whether one of its parameters has exactly this name.
    static bool HasAnimatorParameter(const std::string& name, const engine::Animator* animator);

    // "1d ", "1h ", "2m " when present, then the seconds with "sec": 59 -> "59sec",
    // 3725 -> "1h 2m 5sec", 86400 -> "1d 0sec".
    static std::string FormatDurationWords(int seconds);

    // Clock form without leading zero parts: 5 -> "05", 65 -> "01:05", 754 -> "12:34".
    // A zero minutes part is left out once hours show: 3605 -> "1:05".
    static std::string FormatDurationClock(int seconds);
};
