#include "platform/store/sqlite_file.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace sw {

namespace {

using Entry = SettingsStore::Entry;
using Status = SqliteFile::Status;

// Bumped when the layout below changes; a file with another version is not ours to read.
constexpr int kLayoutVersion = 1;

// `value` has no declared type on purpose: a column without affinity keeps each value as it was
// bound (an int as INTEGER, a float as REAL), so `kind` and the stored type always agree.
constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

constexpr int kIntKind = 0;
constexpr int kFloatKind = 1;

// How long a commit waits for another process (the store command, say) to let go of the file.
// Short, because the game commits on its main thread; a commit that gives up retries next time.
constexpr int kBusyTimeoutMs = 100;

// A statement that lives for one scope.
class Query {
public:
    Query(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
    ~Query() { sqlite3_finalize(stmt_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // SQLITE_ROW, SQLITE_DONE or the error code.
    int step() { return rc_ == SQLITE_OK ? sqlite3_step(stmt_) : rc_; }
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

std::string columnText(sqlite3_stmt* stmt, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

// Only a file that SQLite itself finds broken is damaged; a busy, locked or unreadable file is
// left alone, since it may be perfectly good.
Status statusOf(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Status::Damaged
                                                                 : Status::Unusable;
}

bool readRow(sqlite3_stmt* stmt, Entry& entry) {
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT ||
        sqlite3_column_type(stmt, 1) != SQLITE_INTEGER)
        return false;
    entry = Entry{columnText(stmt, 0), false, 0, 0.0f};
    int kind = sqlite3_column_int(stmt, 1);
    int type = sqlite3_column_type(stmt, 2);
    if (kind == kIntKind && type == SQLITE_INTEGER) {
        std::int64_t value = sqlite3_column_int64(stmt, 2);
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            return false;
        entry.intValue = static_cast<int>(value);
        return true;
    }
    if (kind == kFloatKind && type == SQLITE_FLOAT) {
        double value = sqlite3_column_double(stmt, 2);
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
            return false;
        entry.isFloat = true;
        entry.floatValue = static_cast<float>(value);
        return true;
    }
    if (kind == kFloatKind && type == SQLITE_NULL) {
        // See write(): this is how a NaN is stored.
        entry.isFloat = true;
        entry.floatValue = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    return false;
}

}  // namespace

SqliteFile::SqliteFile(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}

SqliteFile::~SqliteFile() {
    for (sqlite3_stmt* stmt : {begin_, commit_, rollback_, removeAll_, upsert_})
        sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

SqliteFile::OpenResult SqliteFile::open(const std::filesystem::path& path) {
    OpenResult result;
    if (path.empty()) {
        result.reason = "no file name";
        return result;
    }
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        result.reason = "not a regular file";
        return result;
    }
    // An absolute name keeps SQLite from taking a name such as ":memory:" for a private database.
    std::string name = std::filesystem::absolute(path, error).string();
    if (error) {
        result.reason = error.message();
        return result;
    }

    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        result.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return result;
    }
    std::unique_ptr<SqliteFile> file(new SqliteFile(db, path));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    bool isNew = false;
    result.status = file->load(result.entries, isNew, result.reason);
    if (result.status == Status::Opened && !file->prepareForWrites(isNew, result.reason))
        result.status = Status::Unusable;
    if (result.status == Status::Opened)
        result.file = std::move(file);
    else
        result.entries.clear();
    return result;
}

SqliteFile::Status SqliteFile::load(std::vector<Entry>& entries, bool& isNew, std::string& reason) {
    auto failed = [&](int rc) {
        reason = sqlite3_errmsg(db_);
        return statusOf(rc);
    };
    int rc;
    {
        // Reads every page, so damage anywhere in the file shows now and not at a later commit.
        Query check(db_, "PRAGMA quick_check");
        if ((rc = check.step()) != SQLITE_ROW)
            return failed(rc);
        std::string verdict = columnText(check.get(), 0);
        if (verdict != "ok") {
            reason = "integrity check: " + verdict;
            return Status::Damaged;
        }
    }
    {
        Query count(db_, "SELECT count(*) FROM sqlite_master");
        if ((rc = count.step()) != SQLITE_ROW)
            return failed(rc);
        // An empty database (a new or zero-length file) becomes a store.
        isNew = sqlite3_column_int(count.get(), 0) == 0;
        if (isNew)
            return Status::Opened;
    }
    {
        Query version(db_, "PRAGMA user_version");
        if ((rc = version.step()) != SQLITE_ROW)
            return failed(rc);
        int found = sqlite3_column_int(version.get(), 0);
        if (found != kLayoutVersion) {
            reason = "unknown layout version " + std::to_string(found);
            return Status::Damaged;
        }
    }
    {
        Query table(db_,
                    "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'settings'");
        rc = table.step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return failed(rc);
        if (rc == SQLITE_DONE || columnText(table.get(), 0) != kCreateTable) {
            reason = "not laid out as a settings store";
            return Status::Damaged;
        }
    }
    Query rows(db_, "SELECT key, kind, value FROM settings");
    while ((rc = rows.step()) == SQLITE_ROW) {
        Entry entry;
        if (!readRow(rows.get(), entry)) {
            reason = "a row that is not a setting";
            return Status::Damaged;
        }
        entries.push_back(std::move(entry));
    }
    if (rc != SQLITE_DONE)
        return failed(rc);
    return Status::Opened;
}

bool SqliteFile::prepareForWrites(bool isNew, std::string& reason) {
    // Durability: WAL with synchronous=NORMAL. A commit then appends to the write-ahead log with
    // a plain write and no fsync, so the end-of-frame commit does not stall the frame on the
    // disk, yet once it returns the data belongs to the operating system: killing or crashing
    // the process can no longer lose it. Only a power cut or a kernel crash may roll back the
    // last few commits, and the file stays consistent even then. Where WAL is not available
    // (no shared memory on the file system) the rollback journal needs FULL to stay safe.
    bool wal = false;
    {
        Query mode(db_, "PRAGMA journal_mode = WAL");
        if (mode.step() != SQLITE_ROW) {
            reason = sqlite3_errmsg(db_);
            return false;
        }
        wal = columnText(mode.get(), 0) == "wal";
    }
    const char* synchronous = wal ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL";
    if (sqlite3_exec(db_, synchronous, nullptr, nullptr, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
    if (isNew) {
        std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                             "; PRAGMA user_version = " + std::to_string(kLayoutVersion) +
                             "; COMMIT";
        if (sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            if (!sqlite3_get_autocommit(db_))
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    }
    struct Prepared {
        sqlite3_stmt** stmt;
        const char* sql;
    };
    for (auto [stmt, sql] : {
             Prepared{&begin_, "BEGIN IMMEDIATE"},
             Prepared{&commit_, "COMMIT"},
             Prepared{&rollback_, "ROLLBACK"},
             Prepared{&removeAll_, "DELETE FROM settings"},
             Prepared{&upsert_,
                      "INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"},
         }) {
        if (sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

bool SqliteFile::write(bool removeAll, const std::vector<Entry>& rows, std::string& error) {
    if (!step(begin_, error))
        return false;
    bool ok = !removeAll || step(removeAll_, error);
    for (const Entry& row : rows) {
        if (!ok)
            break;
        sqlite3_bind_text(upsert_, 1, row.key.data(), static_cast<int>(row.key.size()),
                          SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, row.isFloat ? kFloatKind : kIntKind);
        if (!row.isFloat)
            sqlite3_bind_int(upsert_, 3, row.intValue);
        else if (std::isnan(row.floatValue))
            sqlite3_bind_null(upsert_, 3);  // SQLite has no NaN and would store NULL anyway
        else
            sqlite3_bind_double(upsert_, 3, row.floatValue);
        ok = step(upsert_, error);
        sqlite3_clear_bindings(upsert_);  // drop the pointer into `row.key`
    }
    if (ok)
        ok = step(commit_, error);
    if (!ok && !sqlite3_get_autocommit(db_)) {
        std::string ignored;
        step(rollback_, ignored);
    }
    return ok;
}

bool SqliteFile::step(sqlite3_stmt* stmt, std::string& error) {
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok)
        error = sqlite3_errmsg(db_);
    sqlite3_reset(stmt);
    return ok;
}

}  // namespace sw
