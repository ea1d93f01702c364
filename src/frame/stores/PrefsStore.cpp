/*
 * Puts the typed store interface on top of the engine's PlayerPrefs. Set chooses the integer,
 * float or text call from the value's type code, and the Read overrides fetch one value with the
 * caller's default. Two helpers turn times into text and back for the derived stores, leaving the
 * fixed form to StoredDate and handling the older form here.
 */
#include "frame/stores/PrefsStore.h"

#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "frame/stores/StoredDate.h"

using engine::PlayerPrefs;

void PrefsStore::Set(const std::string& key, const StoreValue& value) {
    const StoreTypeCode code = value.typeCode();
    engine::Debug::Log(std::string("typecode: ") + ToString(code) + ", " + std::to_string(static_cast<int>(code)));
    switch (code) {
    case StoreTypeCode::Int16:
    case StoreTypeCode::Int32:
    case StoreTypeCode::Int64: {
        const std::int64_t v = value.asSigned();
        // The check comes before the write, so a refused value such as 2147483648 leaves the key
        // as it was.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            throw std::out_of_range("Value was either too large or too small for an Int32: " + std::to_string(v));
        PlayerPrefs::SetInt(key, static_cast<std::int32_t>(v));
        return;
    }
    case StoreTypeCode::Single: PlayerPrefs::SetFloat(key, value.asFloat()); return;
    case StoreTypeCode::String: PlayerPrefs::SetString(key, value.asString()); return;
    default: throw std::invalid_argument("Unsupport type: " + value.typeName());
    }
}

void PrefsStore::Delete(const std::string& key) { PlayerPrefs::DeleteKey(key); }

bool PrefsStore::Save() { return PlayerPrefs::Save(); }

std::int64_t PrefsStore::ReadInteger(const std::string& key, std::int64_t defaultValue) {
    if (defaultValue >= std::numeric_limits<std::int32_t>::min() &&
        defaultValue <= std::numeric_limits<std::int32_t>::max())
        return PlayerPrefs::GetInt(key, static_cast<std::int32_t>(defaultValue));
    // A default that an integer key cannot hold: tell "holds 0" from "holds nothing" by
    // reading with two different defaults.
    const std::int32_t a = PlayerPrefs::GetInt(key, 0);
    // Take a default of 5000000000. If the key holds 0, both reads give 0 and 0 is returned; if it
    // is missing, the second read gives 1 and the default is returned.
    if (a != 0 || PlayerPrefs::GetInt(key, 1) == 0) return a;
    return defaultValue;
}

float PrefsStore::ReadFloat(const std::string& key, float defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}

std::string PrefsStore::ReadText(const std::string& key, const std::string& defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}

std::string PrefsStore::TimeText(GameDateTime time) { return StoredDate::Format(time); }

namespace {
// Reads exactly n digits starting at pos, and leaves out untouched on failure. The callers ask for
// at most 4 digits, so the int cannot overflow.
bool Digits(const std::string& t, std::size_t pos, std::size_t n, int& out) {
    if (pos + n > t.size()) return false;
    int v = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        v = v * 10 + (t[i] - '0');
    }
    out = v;
    return true;
}
}  // namespace

std::optional<GameDateTime> PrefsStore::ParseTimeText(const std::string& text) {
    if (auto date = StoredDate::TryParse(text)) return date;
    // Older form "MM/dd/yyyy HH:mm".
    int mo = 0, d = 0, y = 0, h = 0, mi = 0;
    // The length is tested first, which keeps the fixed positions in range: 2+1+2+1+4+1+2+1+2 =
    // 16. ProfileStore still writes song asset times in this form, so this branch also serves new
    // data.
    if (text.size() != 16 || !Digits(text, 0, 2, mo) || text[2] != '/' || !Digits(text, 3, 2, d) || text[5] != '/' ||
        !Digits(text, 6, 4, y) || text[10] != ' ' || !Digits(text, 11, 2, h) || text[13] != ':' ||
        !Digits(text, 14, 2, mi))
        return std::nullopt;
    try {
        // Digits alone do not make a date: month 13 gets this far, and the exception from Make
        // becomes "nothing".
        return StoredDate::Make(y, mo, d, h, mi, 0);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}
