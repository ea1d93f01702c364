#pragma once
// JsonText: reads a JSON text into an nlohmann::json value, several times faster than the
// library's own parser for the well-formed documents the game ships (prefabs, the text table,
// animator controllers, catalogues). A single pass over the text builds the value in place.
//
// The quick reader only ever accepts strict, well-formed JSON and builds exactly the value the
// library would (same types for numbers, last duplicate key wins, same strings). Whenever it
// meets anything it does not handle itself (a malformed text, a byte-order mark, very deep
// nesting, a number at the edge of its range), the text goes to the library's parser, so
// every refusal, error message and exception stays the library's own.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class JsonText {
public:
    // Like nlohmann::json::parse(text, nullptr, false): a discarded value for an invalid text.
    static nlohmann::json Parse(std::string_view text);
    // Like nlohmann::json::parse(text): throws the library's parse_error for an invalid text.
    static nlohmann::json ParseOrThrow(std::string_view text);
    // How the quick reader reads one text: the deepest nesting it takes on itself (a deeper
    // text is handed on) and an optional change made to every object key as it is read.
    struct QuickOptions {
        int maxDepth = 256;
        void (*renameKey)(std::string& key) = nullptr;
    };
    // The quick reader alone: true with out set when it read the whole text, false (out
    // unspecified) when the text must go to the library's parser.
    static bool TryQuickParse(std::string_view text, nlohmann::json& out);
    static bool TryQuickParse(std::string_view text, nlohmann::json& out, const QuickOptions& options);
    // The quick reader checking a text that must be one object, building nothing: true with
    // its members listed in order (a key, and the text of its value, a view into text) when
    // the whole text is a well-formed object; false when it is not or must go to the
    // library's parser. Each value's text then reads on its own to the member's value.
    static bool TryQuickMembers(std::string_view text,
                                std::vector<std::pair<std::string, std::string_view>>& members);
};

}  // namespace engine
