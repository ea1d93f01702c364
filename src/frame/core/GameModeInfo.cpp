#include "frame/core/GameModeInfo.h"

#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"

namespace {

std::string Named(GameMode mode) {
    return ToString(mode) + " (" + std::to_string(static_cast<int>(mode)) + ")";
}

struct Entry {
    GameModeInfo info;
    // The built-in records stay through the process reset; references to them stay valid.
    bool builtIn = false;
};

struct Table {
    std::mutex lock;
    // Nodes of a map never move: the references Of hands out stay valid while the entry is there.
    std::map<int, Entry> records;
    // The stand-in records of modes without one, made at their first lookup.
    std::map<int, GameModeInfo> defaults;
    // Modes whose missing record was already reported since the last reset.
    std::set<int> reported;

    Table() {
        for (GameModeInfo& info : BuiltInGameModeRecords()) {
            const int key = static_cast<int>(info.mode);
            if (records.count(key)) {
                engine::Debug::LogError("GameModeInfo: the built-in game mode " + Named(info.mode) +
                                        " has two records; the first stays");
                continue;
            }
            records.emplace(key, Entry{std::move(info), true});
        }
    }

    // Back to the built-in records: the ones the mode families registered go, and are
    // registered again by the app's registration after the reset.
    void Reset() {
        std::lock_guard<std::mutex> guard(lock);
        // erase returns the following iterator, so the walk goes on past a removed node.
        for (auto it = records.begin(); it != records.end();)
            it = it->second.builtIn ? std::next(it) : records.erase(it);
        reported.clear();
    }
};

Table& TheTable() {
    // The table is complete before its reset hook is registered, and both happen once per process.
    static Table table;
    static const bool resetRegistered =
        engine::ProcessReset::Register("GameModeInfo", [] { TheTable().Reset(); });
    (void)resetRegistered;
    return table;
}

}  // namespace

// For song1 and hero, the prefix "ctest-" with the character switch gives "ctest-hero-song1"; the
// suffix "-2brakkan" alone gives "song1-2brakkan". Without the switch the character is ignored.
std::string GameModeInfo::SongKey(const std::string& songId, const std::string& character) const {
    return songKeyPrefix + (songKeyHasCharacter ? character + "-" : std::string()) + songId + songKeySuffix;
}

std::string GameModeInfo::ScoreKey(const std::string& songId) const { return scoreKeyPrefix + songId; }

bool GameModeInfo::Register(GameModeInfo record) {
    Table& table = TheTable();
    // Read before the move: record is moved from even when emplace finds the mode taken.
    const GameMode mode = record.mode;
    if (static_cast<int>(mode) < 0) {
        engine::Debug::LogError("GameModeInfo: a record for the negative game mode value " +
                                std::to_string(static_cast<int>(mode)) + " is refused");
        return false;
    }
    std::lock_guard<std::mutex> guard(table.lock);
    if (!table.records.emplace(static_cast<int>(mode), Entry{std::move(record), false}).second) {
        engine::Debug::LogError("GameModeInfo: the game mode " + Named(mode) +
                                " is registered twice; the first record stays");
        return false;
    }
    return true;
}

const GameModeInfo* GameModeInfo::Find(GameMode mode) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto it = table.records.find(static_cast<int>(mode));
    return it == table.records.end() ? nullptr : &it->second.info;
}

const GameModeInfo& GameModeInfo::Of(GameMode mode) {
    Table& table = TheTable();
    const int key = static_cast<int>(mode);
    std::unique_lock<std::mutex> guard(table.lock);
    if (const auto it = table.records.find(key); it != table.records.end()) return it->second.info;
    const bool first = table.reported.insert(key).second;
    auto it = table.defaults.find(key);
    if (it == table.defaults.end()) it = table.defaults.emplace(key, Default(mode)).first;
    // The message is logged outside the lock; the iterator stays valid because nothing erases from
    // defaults.
    guard.unlock();
    if (first)
        engine::Debug::LogError("GameModeInfo: the game mode " + Named(mode) +
                                " has no record; it plays with the defaults, in the scene " + it->second.gameScene);
    return it->second;
}

std::vector<std::string> GameModeInfo::CheckAtStart(int valueCount) {
    std::vector<std::string> lines;
    for (int value = 0; value < valueCount; ++value) {
        const auto mode = static_cast<GameMode>(value);
        if (Find(mode)) continue;
        lines.push_back("GameModeInfo: the game mode " + Named(mode) +
                        " has no record: register one from its mode family's registration");
        engine::Debug::LogError(lines.back());
    }
    return lines;
}
