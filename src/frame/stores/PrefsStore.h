#pragma once
// PrefsStore: the key-value store base of the save layer's domain stores, over the engine's
// persistent key-value store. It keeps no state of its own; every value lives in the engine
// store under the caller's key. Writes stay in memory until the key-value store is saved
// (Save below, or another part of the game, or a clean shutdown).
//
// Every Set writes one line "typecode: <name>, <number>" to the engine log before it writes.
#include <optional>
#include <string>

#include "frame/core/GameDateTime.h"
#include "frame/stores/IKeyValueStore.h"

class PrefsStore : public IKeyValueStore {
public:
    ~PrefsStore() override = default;

    using IKeyValueStore::Get;

    // Int16, Int32 and Int64 values are stored as a 32-bit integer (a 64-bit value outside
    // that range is refused with std::out_of_range rather than cut down); Single as a float;
    // String as text. Anything else fails with std::invalid_argument "Unsupport type: <name>".
    void Set(const std::string& key, const StoreValue& value) override;
    void Delete(const std::string& key) override;

    // Makes every pending write of the key-value store durable (all keys, not only this
    // store's). False when the disk refused; the writes then stay pending.
    bool Save();

protected:
    std::int64_t ReadInteger(const std::string& key, std::int64_t defaultValue) override;
    float ReadFloat(const std::string& key, float defaultValue) override;
    std::string ReadText(const std::string& key, const std::string& defaultValue) override;

    // Stored times: written in the one fixed form of StoredDate ("yyyy-MM-ddTHH:mm:ss"),
    // independent of the device's culture. Reading also takes the older "MM/dd/yyyy HH:mm"
    // form so that times saved by earlier versions still count. Nothing for any other text.
    static std::string TimeText(GameDateTime time);
    static std::optional<GameDateTime> ParseTimeText(const std::string& text);

    // Stored switches: 1 and 0.
    void SetFlag(const std::string& key, bool on) { Set(key, on ? 1 : 0); }
};
