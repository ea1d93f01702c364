#pragma once
// ChartJson: the JSON reading that both chart formats share: parsing with a nesting limit (and,
// for the compact format, the short key codes renamed to their long keys), and typed reads that
// fail with ChartJson::Error naming the offending value instead of guessing.
//
// Values that are missing or null read as "absent"; callers pick the default.
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class ChartJson {
public:
    // A chart text that is not valid JSON, nests too deep, or holds a value of the wrong kind.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Charts nest a handful of levels; anything deeper than this is refused.
    static constexpr std::size_t MAX_DEPTH = 128;

    // The document of the text. With renameCompactKeys every object key has the compact
    // format's two-letter codes replaced by their long keys; values are left as they are.
    static nlohmann::json Parse(std::string_view text, bool renameCompactKeys);

    // The compact format's codes replaced in one key, in the order of the code table.
    static std::string RenameCompactKey(std::string key);

    // The member's value; none when the key is missing or its value is null.
    static const nlohmann::json* Find(const nlohmann::json& object, const char* key);

    // A whole number: integers as they are, real numbers truncated toward zero.
    static int ToInt(const nlohmann::json& value, const char* what);
    static float ToFloat(const nlohmann::json& value, const char* what);
    // A number divided by 1000 (milliseconds to seconds).
    static float MillisecondsToSeconds(const nlohmann::json& value, const char* what);
    static bool ToBool(const nlohmann::json& value, const char* what);
    // A record text: strings as they are, other plain values as their JSON text. An object or
    // array is refused.
    static std::string ToText(const nlohmann::json& value, const char* what);
    // The value's JSON text with every double-quote character removed (a tag "x" gives x, 7
    // gives 7).
    static std::string TagText(const nlohmann::json& value);

    // Fails unless the value is an object / an array.
    static const nlohmann::json& RequireObject(const nlohmann::json& value, const char* what);
    static const nlohmann::json& RequireArray(const nlohmann::json& value, const char* what);
};
