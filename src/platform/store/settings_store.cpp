/*
 * Keeps the settings in values_, filled once by openFile, and sends changes on to the file in
 * batches. The setters mark keys in changed_ and clear raises cleared_; commit and flush both end
 * in save, which drops these marks only once the write has succeeded. After a failure retry_ holds
 * commit back, while flush tries regardless. A store without a file runs through the same calls,
 * and save then just drops the marks.
 */
#include "platform/store/settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/core/log.h"
#include "platform/store/move_aside.h"
#include "platform/store/sqlite_file.h"

namespace sw {

namespace {

constexpr const char* kFromMemory = "; running from memory, nothing will be saved";

// A commit at the end of a frame must not hold the frame up; a flush may wait a little.
constexpr std::chrono::milliseconds kFrameWait{0};
constexpr std::chrono::milliseconds kFlushWait{1000};

std::string logLine(const std::string& text) {
    return std::string(SettingsStore::kLogPrefix) + text;
}

// An unset variable and an empty one look the same to callers.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::filesystem::path homeFolder() {
    std::string home = environment("HOME");
    if (!home.empty())
        return home;
    // Without HOME the user's entry in the password database decides; if that has no folder
    // either, the result is an empty path.
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

}  // namespace

SettingsStore::SettingsStore(std::unique_ptr<SqliteFile> file) : file_(std::move(file)) {}

std::optional<std::filesystem::path> SettingsStore::filePath() const {
    if (!file_)
        return std::nullopt;
    return file_->path();
}

SettingsStore::~SettingsStore() {
    // Closing after a flush that gave up would only wait for the same lock a second time.
    if (!gaveUp_)
        flush();
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<SettingsStore>(new SettingsStore(nullptr));
}

std::unique_ptr<SettingsStore> SettingsStore::openFile(const std::filesystem::path& path) {
    std::vector<std::string> said;
    auto say = [&said](const std::string& text) {
        said.push_back(logLine(text));
        Log::line(said.back());
    };
    // No file: the store plays on from memory, with the values it could read, if any.
    auto fromMemory = [&](const std::string& problem, const std::string& text,
                          const std::vector<Entry>& entries = {}) {
        // Has to come before said is copied into openingLog_ below, or this line would be missing
        // there.
        say(text + kFromMemory);
        std::unique_ptr<SettingsStore> store = inMemory();
        // Fills the map directly instead of through set(), which would mark the values as changes
        // waiting for a commit.
        for (const Entry& entry : entries)
            store->values_[entry.key] = Value{entry.isFloat, entry.intValue, entry.floatValue};
        // Stays for the life of this store: save() touches problem_ only when there is a file, so
        // saving() keeps returning false.
        store->problem_ = problem;
        store->openingLog_ = said;
        return store;
    };

    std::error_code error;
    std::filesystem::path folder = path.parent_path();
    // A bare name such as store.db has no parent folder, so there is nothing to create.
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error)
            return fromMemory(
                "the settings folder cannot be created (" + error.message() + ")",
                "cannot create folder " + folder.string() + " (" + error.message() + ")");
    }

    SqliteFile::OpenResult opened = SqliteFile::open(path);
    if (opened.status == SqliteFile::Status::Damaged) {
        std::filesystem::path aside = moveAside(path, error);
        if (error)
            return fromMemory("the settings file is damaged and cannot be moved aside",
                              path.string() + " is damaged (" + opened.reason +
                                  ") and cannot be moved aside (" + error.message() + ")");
        say(path.string() + " is damaged (" + opened.reason + "); moved it to " + aside.string() +
            " and started an empty store");
        // The old name is free now, so this creates a new database. Whatever status it gives goes
        // through the same checks below as a first open.
        opened = SqliteFile::open(path);
    }
    if (opened.status == SqliteFile::Status::ReadOnly) {
        SqliteFile::OpenResult read = SqliteFile::read(path);
        if (read.status == SqliteFile::Status::Opened)
            return fromMemory(opened.reason, path.string() + " is read-only; kept its values",
                              read.entries);
        // The values could not be read either, so the check below reports the reason that read()
        // gave.
        opened = std::move(read);
    }
    if (opened.status != SqliteFile::Status::Opened)
        return fromMemory("the settings file cannot be opened (" + opened.reason + ")",
                          "cannot open " + path.string() + " (" + opened.reason + ")");

    std::unique_ptr<SettingsStore> store(new SettingsStore(std::move(opened.file)));
    // These values came from the file, so they go in without a mark in changed_; the first commit
    // has nothing to write.
    for (const Entry& entry : opened.entries)
        store->values_[entry.key] = Value{entry.isFloat, entry.intValue, entry.floatValue};
    store->openingLog_ = said;
    return store;
}

std::optional<std::vector<SettingsStore::Entry>> SettingsStore::readFile(
    const std::filesystem::path& path) {
    SqliteFile::OpenResult read = SqliteFile::read(path);
    if (read.status == SqliteFile::Status::Damaged) {
        Log::line(logLine(path.string() + " is damaged (" + read.reason + "); left it as it is"));
        return std::nullopt;
    }
    if (read.status != SqliteFile::Status::Opened) {
        Log::line(logLine("cannot read " + path.string() + " (" + read.reason + ")"));
        return std::nullopt;
    }
    // The rows come from a query without an order, so they are sorted here.
    std::sort(read.entries.begin(), read.entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    // The entries are a member of a local, which a plain return would copy.
    return std::move(read.entries);
}

std::filesystem::path SettingsStore::defaultPath() {
    std::string override = environment("SEAWARD_STORE");
    // Taken as it stands, so a relative path here counts from the working directory, unlike one in
    // XDG_DATA_HOME.
    if (!override.empty())
        return override;
    std::filesystem::path dataHome = environment("XDG_DATA_HOME");
    // The base directory rules ignore a relative XDG_DATA_HOME.
    if (dataHome.empty() || !dataHome.is_absolute())
        dataHome = homeFolder() / ".local" / "share";
    return dataHome / "seaward" / "store.db";
}

bool SettingsStore::hasKey(const std::string& key) const {
    return values_.contains(key);
}

int SettingsStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    // The type is checked first: a key written as float 2.5 reads 0 here, not 2.
    return it != values_.end() && !it->second.isFloat ? it->second.intValue : 0;
}

float SettingsStore::getFloat(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.isFloat ? it->second.floatValue : 0.0f;
}

// The unused float is always 0, so that set() can compare both fields without asking which type is
// held.
void SettingsStore::setInt(const std::string& key, int value) {
    set(key, Value{false, value, 0});
}

void SettingsStore::setFloat(const std::string& key, float value) {
    set(key, Value{true, 0, value});
}

void SettingsStore::set(const std::string& key, const Value& value) {
    auto it = values_.find(key);
    // Game code writes the same value frame after frame (a slider, say); only a real change
    // costs a commit. Floats compare by bits so that -0 and NaN payloads count as changes.
    if (it != values_.end() && it->second.isFloat == value.isFloat &&
        it->second.intValue == value.intValue &&
        std::bit_cast<std::uint32_t>(it->second.floatValue) ==
            std::bit_cast<std::uint32_t>(value.floatValue))
        return;
    values_[key] = value;
    // A set, so ten writes to one key between two commits make one row, holding the last value.
    changed_.insert(key);
    // There is something new to save, so the destructor should flush again even if an earlier
    // flush gave up.
    gaveUp_ = false;
}

void SettingsStore::clear() {
    if (values_.empty())
        return;  // then the file is empty too, or about to be
    values_.clear();
    // The keys just left values_, and save() looks up each changed key there with at(), which
    // throws on a missing one.
    changed_.clear();
    // Keys set after this are written after the removal in the same transaction, so clear()
    // followed by setInt("a", 1) leaves just "a" in the file.
    cleared_ = true;
    gaveUp_ = false;
}

std::vector<SettingsStore::Entry> SettingsStore::entries() const {
    std::vector<Entry> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_)
        result.push_back(Entry{key, value.isFloat, value.intValue, value.floatValue});
    return result;
}

void SettingsStore::commit() {
    if (!hasPendingChanges())
        return;
    // Without a file there is no wait to respect; save() then only drops the marks.
    if (file_ && !retry_.due(CommitRetry::Clock::now()))
        return;
    save(kFrameWait, false);
}

bool SettingsStore::flush() {
    // Does not ask retry_, so a wait left by a failed commit cannot stop this try.
    if (hasPendingChanges())
        save(kFlushWait, true);
    return !hasPendingChanges();
}

void SettingsStore::save(std::chrono::milliseconds wait, bool last) {
    if (file_) {
        std::vector<Entry> rows;
        rows.reserve(changed_.size());
        for (const std::string& key : changed_) {
            // Each changed key is in values_: set() adds to both, and clear() empties both.
            const Value& value = values_.at(key);
            rows.push_back(Entry{key, value.isFloat, value.intValue, value.floatValue});
        }
        std::string error;
        // On failure changed_ and cleared_ stay as they are, so the next try sends the whole batch
        // again, with the values held by then.
        if (!file_->write(cleared_, rows, wait, error)) {
            // One line per run of failures: a full disk would otherwise log every few frames.
            // The last try says what it leaves unsaved, whatever was said before.
            if (last)
                Log::line(logLine("cannot save to " + file_->path().string() + " (" + error +
                                  "); the changes since the last save are lost"));
            else if (!failing_)
                Log::line(logLine("cannot save to " + file_->path().string() + " (" + error +
                                  "); keeping the changes for the next commit"));
            failing_ = true;
            // After a failed flush this keeps the destructor from trying again; after a failed
            // commit it stays false, so the destructor makes a last try.
            gaveUp_ = last;
            problem_ = error;
            // The clock is read after the write, so time spent waiting for a lock does not use up
            // the pause before the next try.
            retry_.failed(CommitRetry::Clock::now());
            return;
        }
        if (failing_)
            Log::line(logLine("saving to " + file_->path().string() + " works again"));
        failing_ = false;
        gaveUp_ = false;
        problem_.clear();
        retry_.succeeded();
    }
    // Reached after a successful write, or at once when there is no file.
    changed_.clear();
    cleared_ = false;
}

}  // namespace sw
