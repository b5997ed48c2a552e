// Internal to the settings store: the SQLite database file that keeps the store's values.
// Only settings_store.cpp uses it, so no SQLite type reaches code that includes the store.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/settings_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sw {

class SqliteFile {
public:
    enum class Status {
        Opened,    // ready; `entries` holds what the file stores
        Damaged,   // not a database, corrupt, or not laid out as a store: move it aside
        ReadOnly,  // open() only: the file may be read but not written; read() it instead
        Unusable,  // cannot be opened at all (permissions, a folder, locked, ...)
    };

    struct OpenResult {
        Status status = Status::Unusable;
        std::unique_ptr<SqliteFile> file;
        std::vector<SettingsStore::Entry> entries;
        std::string reason;  // why, when not Opened
    };

    // Opens the file for reading and writing, creating an empty store where there is none.
    static OpenResult open(const std::filesystem::path& path);
    // Reads the file without changing it or its folder; `file` stays empty. A missing file is
    // Unusable, never created.
    static OpenResult read(const std::filesystem::path& path);

    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // One transaction: removes every row first when `removeAll`, then stores `rows`, replacing
    // rows with the same key. Waits up to `wait` for another connection's lock. On failure the
    // file is left as it was and `error` says why.
    bool write(bool removeAll, const std::vector<SettingsStore::Entry>& rows,
               std::chrono::milliseconds wait, std::string& error);

    const std::filesystem::path& path() const { return path_; }

private:
    SqliteFile(sqlite3* db, std::filesystem::path path);

    // `code` is SQLite's result code when loading stopped on an error, SQLITE_OK otherwise.
    Status load(std::vector<SettingsStore::Entry>& entries, bool& isNew, std::string& reason,
                int& code);
    bool prepareForWrites(bool isNew, std::string& reason);
    bool step(sqlite3_stmt* statement, std::string& error);

    sqlite3* db_;
    std::filesystem::path path_;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace sw
