#include "platform/store/sqlite_file.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>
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

// How long opening waits for another process (the store command, say) to let go of the file.
// Opening happens once, before the first frame; commits say for themselves how long they wait.
constexpr int kOpenWaitMs = 100;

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

// Words for the failures that a player can do something about; SQLite's own otherwise.
std::string describe(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_READONLY:
            return "the settings file is read-only";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program holds a lock on the settings file";
        case SQLITE_CANTOPEN:
            if (int error = db ? sqlite3_system_errno(db) : 0)
                return std::strerror(error);
            break;
        default:
            break;
    }
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

// What SQLite needs to read a file name as a URI: the characters that would start or escape a
// part of one.
std::string uriPath(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '%')
            out += "%25";
        else if (c == '?')
            out += "%3f";
        else if (c == '#')
            out += "%23";
        else
            out += c;
    }
    return out;
}

// The absolute name that SQLite is given (which keeps it from taking a name such as ":memory:"
// for a private database), or false with the reason.
bool fileName(const std::filesystem::path& path, std::string& name, std::string& reason) {
    if (path.empty()) {
        reason = "no file name";
        return false;
    }
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        reason = std::filesystem::is_directory(status) ? "it is a folder" : "not a regular file";
        return false;
    }
    name = std::filesystem::absolute(path, error).string();
    if (error) {
        reason = error.message();
        return false;
    }
    return true;
}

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
    std::string name;
    if (!fileName(path, name, result.reason))
        return result;

    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        result.reason = describe(db, rc);
        sqlite3_close(db);
        return result;
    }
    std::unique_ptr<SqliteFile> file(new SqliteFile(db, path));
    // SQLite falls back to reading a file it may not write, and only says so at the first write.
    if (sqlite3_db_readonly(db, "main") == 1) {
        result.status = Status::ReadOnly;
        result.reason = describe(db, SQLITE_READONLY);
        return result;
    }
    sqlite3_busy_timeout(db, kOpenWaitMs);

    bool isNew = false;
    int code = SQLITE_OK;
    result.status = file->load(result.entries, isNew, result.reason, code);
    if (result.status == Status::Opened && !file->prepareForWrites(isNew, result.reason))
        result.status = Status::Unusable;
    if (result.status == Status::Opened)
        result.file = std::move(file);
    else
        result.entries.clear();
    return result;
}

SqliteFile::OpenResult SqliteFile::read(const std::filesystem::path& path) {
    OpenResult result;
    std::string name;
    if (!fileName(path, name, result.reason))
        return result;
    // A file in WAL mode is read through a shared-memory index beside it, which SQLite makes if
    // it is missing. Where it cannot be made (a folder we may not write), the file is read as it
    // stands, without locks: one look by someone who may not change it anyway.
    for (bool asItStands : {false, true}) {
        sqlite3* db = nullptr;
        std::string target = asItStands ? "file:" + uriPath(name) + "?immutable=1" : name;
        int flags = SQLITE_OPEN_READONLY | (asItStands ? SQLITE_OPEN_URI : 0);
        int rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            result.status = Status::Unusable;
            result.reason = describe(db, rc);
            sqlite3_close(db);
            return result;
        }
        SqliteFile file(db, path);
        sqlite3_busy_timeout(db, kOpenWaitMs);
        bool isNew = false;
        int code = SQLITE_OK;
        result.entries.clear();
        result.status = file.load(result.entries, isNew, result.reason, code);
        if ((code & 0xff) != SQLITE_READONLY)
            break;
    }
    if (result.status != Status::Opened)
        result.entries.clear();
    return result;
}

SqliteFile::Status SqliteFile::load(std::vector<Entry>& entries, bool& isNew, std::string& reason,
                                    int& code) {
    auto failed = [&](int rc) {
        code = rc;
        reason = describe(db_, rc);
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
        if (int rc = mode.step(); rc != SQLITE_ROW) {
            reason = describe(db_, rc);
            return false;
        }
        wal = columnText(mode.get(), 0) == "wal";
    }
    const char* synchronous = wal ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL";
    if (int rc = sqlite3_exec(db_, synchronous, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        reason = describe(db_, rc);
        return false;
    }
    if (isNew) {
        std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                             "; PRAGMA user_version = " + std::to_string(kLayoutVersion) +
                             "; COMMIT";
        if (int rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
            rc != SQLITE_OK) {
            reason = describe(db_, rc);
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
        if (int rc = sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr); rc != SQLITE_OK) {
            reason = describe(db_, rc);
            return false;
        }
    }
    return true;
}

bool SqliteFile::write(bool removeAll, const std::vector<Entry>& rows,
                       std::chrono::milliseconds wait, std::string& error) {
    sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));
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
        error = describe(db_, rc);
    sqlite3_reset(stmt);
    return ok;
}

}  // namespace sw
