/*
 * Turns numbers and second counts into the short texts screens show, and answers two name lookups.
 * Both countdown forms take their parts from one shared split and differ only in how they join
 * them, so a change to the split reaches both. Nothing here keeps state between calls.
 */
#include "frame/ui/UIFormat.h"

#include <charconv>

#include "frame/text/TextUtils.h"

#include "engine/animation/Animator.h"

#include <algorithm>
#include <cctype>

namespace {

std::string AsciiLower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Days, hours within the day, minutes within the hour and seconds within the minute,
// with integer division as the countdown widgets have always computed them.
struct DurationParts {
    int days;
    int hours;
    int minutes;
    int rest;
};

// The minutes line removes only the hours within the day, so whole days are still inside it and
// come off as 1440 minutes each. For 90061: days 1, hours 25 - 24 = 1, minutes 1441 - 1440 = 1,
// rest 3661 - 60 - 3600 = 1.
DurationParts Split(int s) {
    DurationParts p{};
    p.days = s / 86400;
    p.hours = s / 3600 - 24 * p.days;
    p.minutes = (s - 3600 * p.hours) / 60 - 1440 * p.days;
    p.rest = (s % 86400) - 60 * p.minutes - 3600 * p.hours;
    return p;
}

}  // namespace

bool UIFormat::ContainsIgnoreCase(const std::vector<std::string>& texts, const std::string& text) {
    const std::string wanted = AsciiLower(text);
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return AsciiLower(t) == wanted; });
}

namespace {
template <class T>
std::string Shortest(T value) {
    char buf[64];
    // Without a format or precision to_chars picks the shortest exact form, whatever the locale.
    // It writes no terminator, so the string is built from the pointer range.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string();
}
}  // namespace

std::string UIFormat::PlainNumber(float value) { return Shortest(value); }
std::string UIFormat::PlainNumber(double value) { return Shortest(value); }

std::string UIFormat::FormatNumber(double value) { return TextUtils::FormatNumber(value); }

std::string UIFormat::FormatDurationWords(int seconds) {
    const DurationParts p = Split(seconds);
    std::string text;
    if (seconds >= 86400) text += std::to_string(p.days) + "d ";
    if (p.hours > 0) text += std::to_string(p.hours) + "h ";
    if (p.minutes > 0) text += std::to_string(p.minutes) + "m ";
    text += std::to_string(p.rest) + "sec";
    return text;
}

std::string UIFormat::FormatDurationClock(int seconds) {
    const DurationParts p = Split(seconds);
    std::string text;
    if (seconds >= 86400) text += std::to_string(p.days) + ":";
    if (p.hours > 0) text += std::to_string(p.hours) + ":";
    if (p.minutes >= 1 && p.minutes <= 9) text += "0";
    if (p.minutes > 0) text += std::to_string(p.minutes) + ":";
    if (p.rest <= 9) text += "0";
    text += std::to_string(p.rest);
    return text;
}

bool UIFormat::HasAnimatorParameter(const std::string& name, const engine::Animator* animator) {
    if (!animator) return false;
    for (const auto& p : animator->parameters)
        if (p.name == name) return true;
    return false;
}
