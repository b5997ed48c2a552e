// The settings store: the game's persistent key-value store of 32-bit ints and floats.
//
// Reads and writes go to an in-memory map, so a write is read back at once. commit(), called at
// the end of every frame, puts every write since the previous commit on disk in one transaction;
// a frame without writes costs no disk access. A process killed after a commit loses nothing
// that commit wrote. A commit never waits for the file: one that fails is tried again later.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/commit_retry.h"

namespace sw {

class SqliteFile;

class SettingsStore {
public:
    struct Entry {
        std::string key;
        bool isFloat;
        int intValue;      // 0 when isFloat
        float floatValue;  // 0 when !isFloat
    };

    // Every log line of the store starts with this.
    static constexpr std::string_view kLogPrefix = "settings store: ";

    // A store that lives only as long as the process (tests, or when no file can be used).
    static std::unique_ptr<SettingsStore> inMemory();
    // A store kept in the SQLite file at `path`; missing parent folders are created. A damaged
    // file is moved aside (to "<name>.damaged", or "<name>.damaged.N" if that exists) and the
    // store starts empty; a read-only file gives its values to a store that runs from memory; a
    // file that cannot be opened at all leaves the store running from memory, empty. Each of
    // these writes one log line, kept in openingLog(); none throws.
    static std::unique_ptr<SettingsStore> openFile(const std::filesystem::path& path);
    // Every key of the store file at `path`, sorted by key, read without changing the file or its
    // folder, so that a read-only file can be read too. Nullopt, with one log line, when the file
    // cannot be read: missing, damaged (which is left as it is) or unreadable.
    static std::optional<std::vector<Entry>> readFile(const std::filesystem::path& path);
    // $SEAWARD_STORE if set; else $XDG_DATA_HOME/seaward/store.db when XDG_DATA_HOME is an
    // absolute path; else $HOME/.local/share/seaward/store.db.
    static std::filesystem::path defaultPath();

    // Flushes what is still pending, unless a flush has given up on it already.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Keys are case-sensitive and hold one value each, of either type. A missing key reads 0,
    // and so does a key read as the other type than it was written with (an int key read with
    // getFloat gives 0.0f, a float key read with getInt gives 0).
    bool hasKey(const std::string& key) const;
    int getInt(const std::string& key) const;
    float getFloat(const std::string& key) const;
    // Writing a key replaces its value whatever type it held before.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    // Removes every key; the file follows at the next commit.
    void clear();

    // Every key, sorted by key (byte order).
    std::vector<Entry> entries() const;

    // Writes everything changed since the last commit in one transaction, without waiting for
    // another process's lock. On failure it logs one line (once per run of failures) and keeps
    // the changes; later commits leave the file alone until the wait that CommitRetry sets has
    // passed, then try again.
    void commit();
    // Commits what is pending now, whatever that wait, and waits up to a second for another
    // process's lock: for the end of a run and for one-shot commands. A failure is logged every
    // time. Returns true when nothing is left pending.
    bool flush();

    // False when the store lives in memory only, by choice or because the file was unusable.
    bool persistent() const { return file_ != nullptr; }
    // The file the store keeps, or none for one in memory.
    std::optional<std::filesystem::path> filePath() const;
    // True while changes are waiting for a commit (also after a failed one).
    bool hasPendingChanges() const { return cleared_ || !changed_.empty(); }

    // Why changes do not reach the file, in words for the player ("the disk is full"): the file
    // could not be used when the store was opened, or the last commit failed. Empty while saving
    // works, and for a store that lives in memory by choice.
    const std::string& problem() const { return problem_; }
    bool saving() const { return problem_.empty(); }
    // The lines that openFile logged, in order, for a printer that starts listening later.
    const std::vector<std::string>& openingLog() const { return openingLog_; }

private:
    struct Value {
        bool isFloat = false;
        int intValue = 0;
        float floatValue = 0.0f;
    };

    explicit SettingsStore(std::unique_ptr<SqliteFile> file);
    void set(const std::string& key, const Value& value);
    // One try at putting the pending changes in the file; `last` marks a try that nothing will
    // follow.
    void save(std::chrono::milliseconds wait, bool last);

    std::unique_ptr<SqliteFile> file_;
    std::map<std::string, Value> values_;  // the truth; the file follows it
    std::set<std::string> changed_;        // keys written since the last commit
    bool cleared_ = false;                 // clear() since the last commit
    bool failing_ = false;                 // the last commit failed (and was logged)
    bool gaveUp_ = false;                  // a flush failed, and nothing changed since
    CommitRetry retry_;
    std::string problem_;
    std::vector<std::string> openingLog_;
};

}  // namespace sw
