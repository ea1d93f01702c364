#include "engine/platform/PlayerPrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <variant>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
using Value = std::variant<int32_t, float, std::string>;
enum Kind { kInt = 0, kFloat = 1, kText = 2 };

// How long a store held by another process is waited for before this run gives up on it.
constexpr int kBusyTimeoutMs = 3000;

struct Store {
    std::mutex mutex;
    sqlite3* db = nullptr;
    std::string path;
    bool opened = false;     // the store was opened (or found unusable) since the last close
    std::string memoryOnly;  // why this run's changes cannot be saved; empty with a store on disk
    std::map<std::string, Value> values;
    std::set<std::string> dirty;  // keys changed (set or deleted) since the last save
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

// Why a store could not be opened, which decides what happens to its file.
enum class OpenFailure {
    None,
    Busy,     // another process holds it: wait, then leave it alone
    Damaged,  // not a database, or not one of this store's form: move it aside
    Unusable  // cannot be opened or written here (permissions, missing folder, full disk)
};

OpenFailure Classify(int code) {
    switch (code & 0xFF) {
        case SQLITE_OK: return OpenFailure::None;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return OpenFailure::Busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // the file is a database whose "prefs" table has another form
            return OpenFailure::Damaged;
        default: return OpenFailure::Unusable;
    }
}

// One column of a row as it reads in a log line.
std::string Describe(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
        case SQLITE_NULL: return "NULL";
        case SQLITE_INTEGER: return std::to_string(sqlite3_column_int64(st, column));
        case SQLITE_FLOAT: return std::to_string(sqlite3_column_double(st, column));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
            const int bytes = sqlite3_column_bytes(st, column);
            return "'" + Debug::Printable(std::string_view(text ? text : "", text ? bytes : 0)) + "'";
        }
        default: return "a blob of " + std::to_string(sqlite3_column_bytes(st, column)) + " bytes";
    }
}

// Reads one row of the table as a key and its value; false (with the reason) when the row is
// not one this store writes: a key that is not text, an unknown kind, or a value of the wrong type.
bool ReadRow(sqlite3_stmt* st, std::string& key, Value& value, std::string& why) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) {
        why = sqlite3_column_type(st, 0) == SQLITE_NULL ? "the key is NULL" : "the key is not text";
        return false;
    }
    key.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
    const int kindType = sqlite3_column_type(st, 1);
    const sqlite3_int64 kind = sqlite3_column_int64(st, 1);
    if (kindType != SQLITE_INTEGER || kind < kInt || kind > kText) {
        why = "unknown kind " + Describe(st, 1);
        return false;
    }
    switch (kind) {
        case kInt: {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (sqlite3_column_type(st, 2) != SQLITE_INTEGER || v < INT32_MIN || v > INT32_MAX) {
                why = "the integer value is " + Describe(st, 2);
                return false;
            }
            value = static_cast<int32_t>(v);
            return true;
        }
        case kFloat: {
            const int type = sqlite3_column_type(st, 3);
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) {
                why = "the float value is " + Describe(st, 3);
                return false;
            }
            value = static_cast<float>(sqlite3_column_double(st, 3));
            return true;
        }
        default: {
            if (sqlite3_column_type(st, 4) != SQLITE_TEXT) {
                why = "the text value is " + Describe(st, 4);
                return false;
            }
            value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 4)), sqlite3_column_bytes(st, 4));
            return true;
        }
    }
}

void CloseDb(Store& s) {
    if (s.db) sqlite3_close_v2(s.db);
    s.db = nullptr;
}

// Opens the file, takes the write lock once (so a store held by another process is found
// now, not at the first save) and reads every row. Rows that are not the store's own are
// skipped with one warning each; the rest load.
OpenFailure TryOpen(Store& s, std::string& why) {
    s.values.clear();
    int rc = sqlite3_open_v2(s.path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        why = s.db ? sqlite3_errmsg(s.db) : "cannot open";
        return s.db ? Classify(sqlite3_extended_errcode(s.db)) : OpenFailure::Unusable;
    }
    sqlite3_extended_result_codes(s.db, 1);
    sqlite3_busy_timeout(s.db, kBusyTimeoutMs);
    auto failed = [&s, &why]() {
        why = sqlite3_errmsg(s.db);
        return Classify(sqlite3_extended_errcode(s.db));
    };
    // The journal mode cannot change inside a transaction, so it comes first.
    if (!Exec(s.db, "PRAGMA journal_mode=WAL") || !Exec(s.db, "PRAGMA synchronous=FULL") ||
        !Exec(s.db, "BEGIN IMMEDIATE") ||
        !Exec(s.db,
              "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
              "ival INTEGER, fval REAL, sval TEXT)"))
        return failed();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(s.db, "SELECT key, kind, ival, fval, sval FROM prefs", -1, &st, nullptr) != SQLITE_OK)
        return failed();
    long row = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++row;
        std::string key, skipped;
        Value value;
        if (ReadRow(st, key, value, skipped)) {
            s.values[key] = std::move(value);
            continue;
        }
        std::string columns;
        for (int c = 0; c < 5; ++c) columns += (c ? ", " : "") + Describe(st, c);
        Debug::LogWarning("PlayerPrefs: skipped row " + std::to_string(row) + " (" + columns + ") of " + s.path +
                          ": " + skipped + ".");
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE || !Exec(s.db, "COMMIT")) {
        s.values.clear();
        return failed();
    }
    return OpenFailure::None;
}

// From here on this run keeps its values in memory only; the reason is logged once.
void StayInMemory(Store& s, const std::string& reason) {
    CloseDb(s);
    s.memoryOnly = reason;
    Debug::LogError("PlayerPrefs: " + reason + "; this run's changes will not be saved.");
}

void Open(Store& s) {
    s.opened = true;
    s.memoryOnly.clear();
    s.path = PlayerPrefs::storePath();
    const fs::path folder = fs::path(s.path).parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        StayInMemory(s, "the data folder " + folder.string() + " cannot be used (" +
                            (ec ? ec.message() : std::string("not a folder")) + ")");
        return;
    }
    std::string why;
    const OpenFailure failure = TryOpen(s, why);
    if (failure == OpenFailure::None) {
        // The run writes this folder from now on: what killed writers left there goes.
        Application::RemoveStaleTemporaryFiles(folder.string());
        return;
    }
    CloseDb(s);
    s.values.clear();
    if (failure == OpenFailure::Busy) {
        StayInMemory(s, "the store " + s.path + " is in use by another process");
        return;
    }
    if (failure == OpenFailure::Unusable) {
        StayInMemory(s, "the store " + s.path + " cannot be opened for writing (" + why + ")");
        return;
    }
    // A damaged file is moved aside, with its journal files, and kept for inspection; only
    // when that worked does a fresh store take its place.
    const std::string aside = s.path + ".corrupt-" + Stamp();
    fs::rename(s.path, aside, ec);
    if (ec) {
        StayInMemory(s, "the store " + s.path + " could not be read (" + why + ") and could not be moved aside (" +
                            ec.message() + ")");
        return;
    }
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(s.path + suffix, ec)) fs::rename(s.path + suffix, aside + suffix, ec);
    Debug::LogError("PlayerPrefs: the store " + s.path + " could not be read (" + why + "); it was kept as " + aside +
                    " and a fresh store is used.");
    if (TryOpen(s, why) != OpenFailure::None) {
        CloseDb(s);
        s.values.clear();
        StayInMemory(s, "cannot create a store at " + s.path + " (" + why + ")");
    }
}

// Every accessor opens the store lazily; a failed open leaves an in-memory store.
Store& Ready() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.opened) Open(s);
    return s;
}

void Put(const std::string& key, Value v) {
    Store& s = Ready();
    std::lock_guard lock(s.mutex);
    s.values[key] = std::move(v);
    s.dirty.insert(key);
}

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
    if (s.values.erase(key) > 0) s.dirty.insert(key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = Ready();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.dirty.clear();
    s.clearAll = true;
}

namespace {

// Writes every pending change in one transaction; false with SQLite's reason in `why`.
bool SaveLocked(Store& s, std::string& why) {
    if (s.dirty.empty() && !s.clearAll) return true;
    if (!s.db) {
        why = s.memoryOnly;  // in memory only: the reason was logged when the store was opened
        return false;
    }
    // Runs one step; on failure keeps SQLite's reason, read before anything else can reset it.
    auto check = [&s, &why](bool done) {
        if (!done && why.empty()) why = sqlite3_errmsg(s.db);
        return done;
    };
    bool ok = check(Exec(s.db, "BEGIN IMMEDIATE"));
    if (ok && s.clearAll) ok = check(Exec(s.db, "DELETE FROM prefs"));
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    if (ok)
        ok = check(sqlite3_prepare_v2(s.db, "INSERT INTO prefs(key, kind, ival, fval, sval) VALUES(?,?,?,?,?)", -1,
                                      &put, nullptr) == SQLITE_OK &&
                   sqlite3_prepare_v2(s.db, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK);
    // Each changed key is deleted, then inserted again when it holds a value: this also
    // replaces duplicate rows of a store whose table lacks the unique key.
    for (auto it = s.dirty.begin(); ok && it != s.dirty.end(); ++it) {
        const std::string& key = *it;
        auto v = s.values.find(key);
        sqlite3_reset(del);
        sqlite3_bind_text(del, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        ok = check(sqlite3_step(del) == SQLITE_DONE);
        if (!ok || v == s.values.end()) continue;
        sqlite3_reset(put);
        sqlite3_clear_bindings(put);
        sqlite3_bind_text(put, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (auto* i = std::get_if<int32_t>(&v->second)) {
            sqlite3_bind_int(put, 2, kInt);
            sqlite3_bind_int(put, 3, *i);
        } else if (auto* f = std::get_if<float>(&v->second)) {
            sqlite3_bind_int(put, 2, kFloat);
            sqlite3_bind_double(put, 4, *f);
        } else {
            auto& t = std::get<std::string>(v->second);
            sqlite3_bind_int(put, 2, kText);
            sqlite3_bind_text(put, 5, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
        ok = check(sqlite3_step(put) == SQLITE_DONE);
    }
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (ok) ok = check(Exec(s.db, "COMMIT"));
    if (!ok) {
        why = "the store " + s.path + " could not be saved (" + why + ")";
        Exec(s.db, "ROLLBACK");
        return false;
    }
    s.dirty.clear();
    s.clearAll = false;
    return true;
}

}  // namespace

bool PlayerPrefs::Save() {
    Store& s = Ready();
    std::lock_guard lock(s.mutex);
    std::string why;
    if (SaveLocked(s, why)) return true;
    // In memory only, the reason was logged once when the store was opened.
    if (s.db) Debug::LogError("PlayerPrefs: " + why + "; the changes stay pending for the next save.");
    return false;
}

bool PlayerPrefs::Close() {
    bool saved = true;
    {
        Store& s = Ready();
        std::lock_guard lock(s.mutex);
        std::string why;
        saved = SaveLocked(s, why);
        if (!saved)
            Debug::LogError("PlayerPrefs: " + std::to_string(s.dirty.size() + (s.clearAll ? 1 : 0)) +
                            " changes of this run were not saved: " + why + ".");
    }
    DiscardAndClose();
    return saved;
}

bool PlayerPrefs::isMemoryOnly() {
    Store& s = Ready();
    std::lock_guard lock(s.mutex);
    return !s.memoryOnly.empty();
}

void PlayerPrefs::DiscardAndClose() {
    Store& s = S();
    std::lock_guard lock(s.mutex);
    CloseDb(s);
    s.opened = false;
    s.memoryOnly.clear();
    s.path.clear();
    s.values.clear();
    s.dirty.clear();
    s.clearAll = false;
}

}  // namespace engine
