/*
 * Keeps typed key-value settings in memory and persists them in a SQLite file. The first access
 * opens the file and loads every row; reads and writes then touch only the in-memory map, while
 * changed keys gather in a dirty set. Save writes those changes in one transaction. If no file can
 * be opened, the values live in memory only and Save returns false.
 */
#include "engine/PlayerPrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <variant>

#include "engine/Application.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
using Value = std::variant<int32_t, float, std::string>;
// These numbers are stored in the kind column, so changing them would make existing files load
// with the wrong types.
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

// A key that is in dirty but missing from values stands for a deletion still to be saved.
struct Store {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::string path;
    std::map<std::string, Value> values;
    std::set<std::string> dirty;  // keys changed (set or deleted) since the last save
    // Set by DeleteAll: the next save empties the table before it writes the dirty keys.
    bool clearAll = false;
};

Store& S() {
    static Store s;
    return s;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string Stamp() {
    auto t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Opens the file and reads every value; false when it is not a usable store.
bool TryOpen(Store& s, std::string& why) {
    if (sqlite3_open_v2(s.path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle, which supplies the message here and which Open
        // then closes.
        why = s.db ? sqlite3_errmsg(s.db) : "cannot open";
        return false;
    }
    sqlite3_busy_timeout(s.db, 2000);
    // SQLite does not examine the file's contents on open, so a file that is not a database is
    // first noticed by these statements.
    if (!Exec(s.db, "PRAGMA journal_mode=WAL") || !Exec(s.db, "PRAGMA synchronous=FULL") ||
        !Exec(s.db,
              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
              "ival INTEGER, fval REAL, sval TEXT)")) {
        why = sqlite3_errmsg(s.db);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(s.db, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        why = sqlite3_errmsg(s.db);
        return false;
    }
    int rc;
    // A failed earlier attempt may have loaded some rows before it hit an error.
    s.values.clear();
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        switch (sqlite3_column_int(st, 1)) {
            case kInt: s.values[key] = static_cast<int32_t>(sqlite3_column_int(st, 2)); break;
            case kFloat: s.values[key] = static_cast<float>(sqlite3_column_double(st, 3)); break;
            default: {
                auto* txt = sqlite3_column_text(st, 4);
                s.values[key] = std::string(txt ? reinterpret_cast<const char*>(txt) : "");
            }
        }
    }
    sqlite3_finalize(st);
    // The loop also ends on an error, so anything but DONE means the rows were read only in part
    // and the store is rejected.
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(s.db);
        return false;
    }
    return true;
}

void Open(Store& s) {
    if (s.db) return;
    s.path = PlayerPrefs::storePath();
    std::error_code ec;
    // A failure here is ignored because the open that follows will fail and report it.
    fs::create_directories(fs::path(s.path).parent_path(), ec);
    std::string why;
    if (TryOpen(s, why)) return;
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
    std::string aside = s.path + ".corrupt-" + Stamp();
    fs::rename(s.path, aside, ec);
    // The write-ahead files belong to the old database, so they move with it and are not left
    // beside the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) fs::rename(s.path + suffix, aside + suffix, ec);
    Debug::LogError("PlayerPrefs: the store " + s.path + " could not be read (" + why + "); it was kept as " + aside +
                    " and a fresh store is used.");
    if (!TryOpen(s, why)) {
        Debug::LogError("PlayerPrefs: cannot create a store at " + s.path + " (" + why + "); values stay in memory.");
        if (s.db) sqlite3_close(s.db);
        s.db = nullptr;
        s.values.clear();
    }
}

// Every accessor opens the store lazily; a failed open leaves an in-memory store.
Store& Ready() {
    Store& s = S();
    // A path that is set while db is null marks a failed open. It is not tried again on each
    // access; DiscardAndClose clears the path and so allows a new attempt.
    if (!s.db && s.path.empty()) Open(s);
    return s;
}

void Put(const std::string& key, Value v) {
    Store& s = Ready();
    std::lock_guard lock(s.mutex);
    s.values[key] = std::move(v);
    s.dirty.insert(key);
}

// Types are not converted: GetInt on a key stored as the float 2.5 returns the default, just as
// for a missing key.
template <class T>
T Read(const std::string& key, T def) {
    Store& s = Ready();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return def;
}
}  // namespace

std::string PlayerPrefs::storePath() { return Application::persistentDataPath() + "/prefs.sqlite"; }

void PlayerPrefs::SetInt(const std::string& key, int32_t value) { Put(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t d) { return Read<int32_t>(key, d); }
float PlayerPrefs::GetFloat(const std::string& key, float d) { return Read<float>(key, d); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& d) { return Read<std::string>(key, d); }

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& s = Ready();
    std::lock_guard lock(s.mutex);
    return s.values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = Ready();
    std::lock_guard lock(s.mutex);
    // Deleting an unknown key changes nothing, so it does not cause a write on the next save.
    if (s.values.erase(key) > 0) s.dirty.insert(key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = Ready();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    // Earlier changes are covered by clearAll. Keys set after this call become dirty again and are
    // written once the table has been emptied.
    s.dirty.clear();
    s.clearAll = true;
}

bool PlayerPrefs::Save() {
    Store& s = Ready();
    std::lock_guard lock(s.mutex);
    if (!s.db) return false;
    if (s.dirty.empty() && !s.clearAll) return true;
    // Takes the write lock at the start, so contention with another connection shows up here and
    // not halfway through the writes.
    bool ok = Exec(s.db, "BEGIN IMMEDIATE");
    if (ok && s.clearAll) ok = Exec(s.db, "DELETE FROM prefs");
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    if (ok)
        ok = sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO prefs(key, kind, ival, fval, sval) VALUES(?,?,?,?,?)",
                                -1, &put, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
        const std::string& key = *it;
        auto v = s.values.find(key);
        // SetInt followed by DeleteKey on the same key leaves it dirty but without a value, which
        // picks the delete statement.
        sqlite3_stmt* st = v == s.values.end() ? del : put;
        sqlite3_reset(st);
        // Each row binds just one of the three value columns. Without clearing, a float written
        // after the integer 7 would still carry 7 in ival.
        sqlite3_clear_bindings(st);
        sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (v != s.values.end()) {
            if (auto* i = std::get_if<int32_t>(&v->second)) {
                sqlite3_bind_int(st, 2, kInt);
                sqlite3_bind_int(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&v->second)) {
                sqlite3_bind_int(st, 2, kFloat);
                sqlite3_bind_double(st, 4, *f);
            } else {
                auto& t = std::get<std::string>(v->second);
                sqlite3_bind_int(st, 2, kText);
                sqlite3_bind_text(st, 5, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    // Finalizing a null statement does nothing, so this also covers a failed prepare.
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (ok) ok = Exec(s.db, "COMMIT");
    if (!ok) {
        // The message is read before the rollback, which would replace it.
        Debug::LogError(std::string("PlayerPrefs: save failed: ") + sqlite3_errmsg(s.db));
        Exec(s.db, "ROLLBACK");
        return false;
    }
    // Cleared only after the commit, so a failed save keeps its changes for the next attempt.
    s.dirty.clear();
    s.clearAll = false;
    return true;
}

void PlayerPrefs::Close() {
    // Save releases the mutex before DiscardAndClose takes it; holding it across both would
    // deadlock.
    Save();
    DiscardAndClose();
}

void PlayerPrefs::DiscardAndClose() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (s.db) sqlite3_close(s.db);
    s.db = nullptr;
    // With the path empty, the next access opens the store again, possibly at a different
    // location.
    s.path.clear();
    s.values.clear();
    s.dirty.clear();
    s.clearAll = false;
}

}  // namespace engine
