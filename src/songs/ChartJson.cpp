/*
 * Reads chart text into a JSON document and turns its values into plain C++ types. Parse first
 * tries the engine's quick reader and, when that declines, runs the library's event parser with
 * DocumentBuilder, which assembles the document itself. Both readers pass object keys through
 * RenameCompactKey when asked. Callers then look members up with Find and convert them with the
 * typed reads, which throw Error with the caller's label for the value.
 */
#include "songs/ChartJson.h"

#include "engine/scene/JsonText.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

using nlohmann::json;

namespace {

// The compact format's key codes, in the order they are replaced.
constexpr std::pair<const char*, const char*> kCompactKeys[] = {
    {"a1", "singer"},        {"b1", "start_time"}, {"c1", "min_length"},  {"d1", "max_length"},
    {"e1", "num_note"},      {"f1", "mustHitSection"}, {"g1", "track_1"}, {"h1", "note_id"},
    {"i1", "sub_size_y"},    {"k1", "size_y"},     {"l1", "extra_notes"}, {"n1", "length"},
    {"o1", "notes"},         {"p1", "num"},        {"q1", "note_tag"},
};

// Builds the document from the parser's events, the way the library's own builder does, with a
// nesting limit and the optional key renaming.
class DocumentBuilder {
public:
    DocumentBuilder(json& root, bool renameKeys) : root_(root), renameKeys_(renameKeys) {}

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool v) { return Put(v) != nullptr; }
    bool number_integer(json::number_integer_t v) { return Put(v) != nullptr; }
    bool number_unsigned(json::number_unsigned_t v) { return Put(v) != nullptr; }
    bool number_float(json::number_float_t v, const std::string&) { return Put(v) != nullptr; }
    bool string(std::string& v) { return Put(std::move(v)) != nullptr; }
    bool binary(json::binary_t& v) { return Put(std::move(v)) != nullptr; }

    bool start_object(std::size_t) { return Open(json::value_t::object); }
    bool start_array(std::size_t) { return Open(json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& k) {
        // Every code in the table contains a 1, so a key without one cannot change and skips the
        // lookup.
        if (renameKeys_ && k.find('1') != std::string::npos) k = ChartJson::RenameCompactKey(std::move(k));
        // The member is created as null here and filled by the value event that follows. A
        // repeated key, or two keys that rename to the same name, lands on the same member, so the
        // last value wins.
        member_ = &stack_.back()->get_ref<json::object_t&>()[k];
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        error_ = ex.what();
        return false;
    }

    const std::string& error() const { return error_; }

private:
    // Places a value where the open container expects it: as the root, at the end of an array, or
    // in the member named last. Returned pointers into an array stay valid while they are on the
    // stack, because the parent gets no further item until the nested container closes.
    template <class V>
    json* Put(V&& value) {
        if (stack_.empty()) {
            root_ = json(std::forward<V>(value));
            return &root_;
        }
        json* parent = stack_.back();
        if (parent->is_array()) {
            auto& items = parent->get_ref<json::array_t&>();
            items.emplace_back(std::forward<V>(value));
            return &items.back();
        }
        *member_ = json(std::forward<V>(value));
        return member_;
    }

    bool Open(json::value_t kind) {
        // Containers already open are counted, so 128 levels pass and the 129th is refused;
        // returning false stops the parser and Parse throws error_.
        if (stack_.size() >= ChartJson::MAX_DEPTH) {
            error_ = "the chart nests deeper than " + std::to_string(ChartJson::MAX_DEPTH) + " levels";
            return false;
        }
        stack_.push_back(Put(kind));
        return true;
    }

    bool Close() {
        stack_.pop_back();
        return true;
    }

    json& root_;
    bool renameKeys_;
    std::vector<json*> stack_;
    json* member_ = nullptr;
    std::string error_;
};

[[noreturn]] void Fail(const char* what, const char* expected, const json& value) {
    throw ChartJson::Error(std::string(what) + " is not " + expected + " (" + value.type_name() + ")");
}

}  // namespace

json ChartJson::Parse(std::string_view text, bool renameCompactKeys) {
    json root;
    // The quick reader builds the same document (same key renaming, a nesting limit within
    // ours); a text it does not take on goes through the library's reader below, which gives
    // every error its message.
    engine::JsonText::QuickOptions quick;
    quick.maxDepth = static_cast<int>(MAX_DEPTH) - 1;
    if (renameCompactKeys)
        quick.renameKey = [](std::string& key) {
            if (key.find('1') != std::string::npos) key = RenameCompactKey(std::move(key));
        };
    if (engine::JsonText::TryQuickParse(text, root, quick)) return root;
    root = json();
    DocumentBuilder builder(root, renameCompactKeys);
    if (!json::sax_parse(text.begin(), text.end(), &builder)) {
        // The partial document is dropped here; nothing of it is used.
        throw Error(builder.error().empty() ? "the chart is not valid JSON" : builder.error());
    }
    return root;
}

std::string ChartJson::RenameCompactKey(std::string key) {
    if (key.size() == 2) {
        // A bare code: look its letter up directly.
        if (key[1] == '1')
            for (const auto& [code, name] : kCompactKeys)
                if (code[0] == key[0]) return name;
        return key;
    }
    // A longer key may hold several codes. They are replaced in table order, and the search
    // resumes behind the inserted text, so a replacement is not scanned again for the same code:
    // h1_b1 becomes h1_start_time, then note_id_start_time.
    for (const auto& [code, name] : kCompactKeys) {
        const std::string_view from(code), to(name);
        for (std::size_t at = key.find(from); at != std::string::npos; at = key.find(from, at + to.size()))
            key.replace(at, from.size(), to);
    }
    return key;
}

const json* ChartJson::Find(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

int ChartJson::ToInt(const json& value, const char* what) {
    constexpr auto lo = std::numeric_limits<int>::min();
    constexpr auto hi = std::numeric_limits<int>::max();
    // The library also reports unsigned numbers as integers, so this test must come first; a value
    // such as 3000000000 matches here, fails the limit and falls through to the range error.
    if (value.is_number_unsigned()) {
        const auto v = value.get<json::number_unsigned_t>();
        if (v <= static_cast<json::number_unsigned_t>(hi)) return static_cast<int>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<json::number_integer_t>();
        if (v >= lo && v <= hi) return static_cast<int>(v);
    } else if (value.is_number_float()) {
        // Truncating before the range test turns -2.9 into -2 and lets 2147483647.9 pass as
        // 2147483647; testing before the cast keeps the cast defined.
        const double v = std::trunc(value.get<double>());
        if (std::isfinite(v) && v >= lo && v <= hi) return static_cast<int>(v);
    } else {
        Fail(what, "a number", value);
    }
    throw Error(std::string(what) + " is out of range (" + value.dump() + ")");
}

namespace {
float NarrowToFloat(double v, const char* what) {
    // Converting a double beyond the float range is undefined, so such a value, infinity and NaN
    // are refused here instead of cast.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX)
        throw ChartJson::Error(std::string(what) + " is out of range (" + std::to_string(v) + ")");
    return static_cast<float>(v);
}
}  // namespace

float ChartJson::ToFloat(const json& value, const char* what) {
    if (!value.is_number()) Fail(what, "a number", value);
    return NarrowToFloat(value.get<double>(), what);
}

float ChartJson::MillisecondsToSeconds(const json& value, const char* what) {
    if (!value.is_number()) Fail(what, "a number", value);
    // The division runs in double, so the result is rounded to float once; 1500 gives 1.5.
    return NarrowToFloat(value.get<double>() / 1000.0, what);
}

bool ChartJson::ToBool(const json& value, const char* what) {
    if (!value.is_boolean()) Fail(what, "true or false", value);
    return value.get<bool>();
}

std::string ChartJson::ToText(const json& value, const char* what) {
    if (value.is_string()) return value.get<std::string>();
    // Only objects and arrays are refused, so null gives the text null and true gives true.
    if (value.is_structured()) Fail(what, "a text", value);
    return value.dump();
}

std::string ChartJson::TagText(const json& value) {
    if (value.is_string()) {
        // A text that needs no escaping prints as itself between the quotes.
        const auto& s = value.get_ref<const std::string&>();
        bool plain = true;
        for (const unsigned char c : s)
            if (c < 0x20 || c == '"' || c == '\\') {
                plain = false;
                break;
            }
        if (plain) return s;
    }
    // Escapes stay when the quotes go: a text a"b is dumped with a backslash before the inner
    // quote and ends as a\b.
    std::string text = value.dump();
    std::erase(text, '"');
    return text;
}

const json& ChartJson::RequireObject(const json& value, const char* what) {
    if (!value.is_object()) Fail(what, "an object", value);
    return value;
}

const json& ChartJson::RequireArray(const json& value, const char* what) {
    if (!value.is_array()) Fail(what, "an array", value);
    return value;
}
