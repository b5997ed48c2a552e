// Internal to the settings store: the SQLite database file that keeps the store's values.
// Only settings_store.cpp uses it, so no SQLite type reaches code that includes the store.
#pragma once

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
        Unusable,  // cannot be opened or written at all (permissions, a folder, locked, ...)
    };

    struct OpenResult {
        Status status = Status::Unusable;
        std::unique_ptr<SqliteFile> file;
        std::vector<SettingsStore::Entry> entries;
        std::string reason;  // why, when not Opened
    };

    static OpenResult open(const std::filesystem::path& path);

    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // One transaction: removes every row first when `removeAll`, then stores `rows`, replacing
    // rows with the same key. On failure the file is left as it was and `error` says why.
    bool write(bool removeAll, const std::vector<SettingsStore::Entry>& rows, std::string& error);

    const std::filesystem::path& path() const { return path_; }

private:
    SqliteFile(sqlite3* db, std::filesystem::path path);

    Status load(std::vector<SettingsStore::Entry>& entries, bool& isNew, std::string& reason);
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
