#pragma once
// The persistent key-value store: one 32-bit integer, float or text per key.
// Writes are held in memory and become durable together, in one SQLite transaction, on
// Save and at a clean shutdown; a process that dies before that loses them, never the
// values saved before. The store lives in "<persistent data folder>/prefs.sqlite".
// Opening it never stops the program:
// - rows that are not the store's own (a NULL key, an unknown kind, a value of the wrong
//   type) are skipped with one warning each, and the rest load;
// - a store held by another process is waited for a few seconds; if it stays held, this run
//   keeps its values in memory, touches nothing on disk and says so;
// - a file that cannot be opened or written here (folder missing or read-only) is left as it
//   is, and the run keeps its values in memory;
// - only a damaged file (not a database, or not one of this form) is moved aside, kept for
//   inspection and reported in the engine's log, and a fresh store is used.
#include <cstdint>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    // A key that holds another kind reads as the default.
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes every change since the last save in one transaction. False when the disk
    // refused it (the changes stay pending in memory and are retried by the next save).
    static bool Save();

    // Saves and closes the store; the next call reopens it (shutdown, tests). False when
    // changes of this run could not be saved (the reason is in the engine's log).
    static bool Close();
    // True when this run's changes cannot be saved (the store was in use or unusable).
    static bool isMemoryOnly();
    // Drops unsaved changes and closes the store (tests simulating a crash).
    static void DiscardAndClose();
    static std::string storePath();
};

}  // namespace engine
