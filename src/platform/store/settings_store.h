// The settings store: the game's persistent key-value store of 32-bit ints and floats.
//
// Reads and writes go to an in-memory map, so a write is read back at once. commit(), called at
// the end of every frame, puts every write since the previous commit on disk in one transaction;
// a frame without writes costs no disk access. A process killed after a commit loses nothing
// that commit wrote.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

    // A store that lives only as long as the process (tests, or when no file can be used).
    static std::unique_ptr<SettingsStore> inMemory();
    // A store kept in the SQLite file at `path`; missing parent folders are created. A damaged
    // file is moved aside (to "<name>.damaged", or "<name>.damaged.N" if that exists) and the
    // store starts empty; a file that cannot be opened at all leaves the store running from
    // memory. Either case writes one log line; neither throws.
    static std::unique_ptr<SettingsStore> openFile(const std::filesystem::path& path);
    // $SEAWARD_STORE if set; else $XDG_DATA_HOME/seaward/store.db when XDG_DATA_HOME is an
    // absolute path; else $HOME/.local/share/seaward/store.db.
    static std::filesystem::path defaultPath();

    // Commits what is still pending.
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

    // Writes everything changed since the last commit in one transaction. On failure it logs one
    // line (once per run of failures) and keeps the changes for the next commit.
    void commit();

    // False when the store lives in memory only, by choice or because the file was unusable.
    bool persistent() const { return file_ != nullptr; }
    // True while changes are waiting for a commit (also after a failed one).
    bool hasPendingChanges() const { return cleared_ || !changed_.empty(); }

private:
    struct Value {
        bool isFloat = false;
        int intValue = 0;
        float floatValue = 0.0f;
    };

    explicit SettingsStore(std::unique_ptr<SqliteFile> file);
    void set(const std::string& key, const Value& value);

    std::unique_ptr<SqliteFile> file_;
    std::map<std::string, Value> values_;  // the truth; the file follows it
    std::set<std::string> changed_;        // keys written since the last commit
    bool cleared_ = false;                 // clear() since the last commit
    bool failing_ = false;                 // the last commit failed (and was logged)
};

}  // namespace sw
