#pragma once
// General helpers of the game code: condition comparisons and their texts, ordinals,
// enum display texts, file names for caches and charts, duration and date texts.
// (Helpers that work on scene objects live with the scene-object utilities.)
#include "frame/ComparisonKind.h"
#include "frame/GameDateTime.h"
#include "songs/GameMode.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

class GameUtils {
public:
    // The record as indented JSON (four spaces), through the record's to_json.
    template <class T>
    static std::string ToJson(const T& record) {
        return nlohmann::json(record).dump(4);
    }

    // "1st", "2nd", "3rd", then "th" for every other number (11th, 12th, 22th, ...).
    // Fails with std::invalid_argument "number {n} is invalid order" for n <= 0.
    static std::string ToOrdinal(int n);

    // MORE_THAN: a > b; LESS_THAN: a < b; any other kind: a == b.
    static bool Compare(ComparisonKind kind, int a, int b);
    static bool Compare(ComparisonKind kind, float a, float b);

    // "<", ">" or "=", wrapped in "<color=...>...</color>" when a colour is given.
    static std::string ComparisonSymbolText(ComparisonKind kind, const std::string& color);
    // "less than", "more than" or "equal".
    static std::string ComparisonWords(ComparisonKind kind);

    // The date and time in the general form "MM/dd/yyyy HH:mm:ss".
    static std::string DateText(GameDateTime date);

    // The display text an enum declares for a value: enums opt in by providing
    // `const char* EnumDescription(E value)` next to their declaration (nullptr for none).
    // The empty text when the enum or the value has none.
    template <class E>
    static std::string GetEnumDescription(E value) {
        if constexpr (requires { EnumDescription(value); }) {
            const char* text = EnumDescription(value);
            return text ? std::string(text) : std::string();
        } else {
            return {};
        }
    }

    // Removes every character other than A-Z a-z 0-9 _ and "." ("my song (live).mp3"
    // gives "mysonglive.mp3").
    static std::string SanitizeFileName(const std::string& text);

    // Chart and bundle file suffix: "-easy", "" (normal), "-hard", "-hell", "" for other values.
    static std::string GetDifficultySuffix(Difficulty difficulty);

    // persistent folder + "/" + folder + "/" + host + "/" + path of the address, with the
    // characters @ $ % ^ * & ' ( ) < > # and white space removed (and "." from the path);
    // creates the containing folder. The empty text for a bad address or a file-system error.
    static std::string GetCachePathForUrl(const std::string& url, const std::string& folder);

    // "hh:mm:ss" under one day, else "dd" + "d - hh:mm:ss" (each part at least two digits).
    static std::string DurationText(std::chrono::seconds span);
    template <class Rep, class Period>
    static std::string DurationText(std::chrono::duration<Rep, Period> span) {
        return DurationText(std::chrono::duration_cast<std::chrono::seconds>(span));
    }
};
