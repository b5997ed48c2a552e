#include "platform/store/settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "platform/core/log.h"
#include "platform/store/move_aside.h"
#include "platform/store/sqlite_file.h"

namespace sw {

namespace {

constexpr const char* kPrefix = "settings store: ";
constexpr const char* kFromMemory = "; running from memory, nothing will be saved";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::filesystem::path homeFolder() {
    std::string home = environment("HOME");
    if (!home.empty())
        return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

}  // namespace

SettingsStore::SettingsStore(std::unique_ptr<SqliteFile> file) : file_(std::move(file)) {}

SettingsStore::~SettingsStore() {
    commit();
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore(nullptr));
}

std::unique_ptr<SettingsStore> SettingsStore::openFile(const std::filesystem::path& path) {
    auto fromMemory = [](const std::string& problem) {
        Log::line(kPrefix + problem + kFromMemory);
        return inMemory();
    };

    std::error_code error;
    std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
        if (error)
            return fromMemory("cannot create folder " + folder.string() + " (" + error.message() +
                              ")");
    }

    SqliteFile::OpenResult opened = SqliteFile::open(path);
    if (opened.status == SqliteFile::Status::Damaged) {
        std::filesystem::path aside = moveAside(path, error);
        if (error)
            return fromMemory(path.string() + " is damaged (" + opened.reason +
                              ") and cannot be moved aside (" + error.message() + ")");
        Log::line(kPrefix + path.string() + " is damaged (" + opened.reason + "); moved it to " +
                  aside.string() + " and started an empty store");
        opened = SqliteFile::open(path);
    }
    if (opened.status != SqliteFile::Status::Opened)
        return fromMemory("cannot open " + path.string() + " (" + opened.reason + ")");

    std::unique_ptr<SettingsStore> store(new SettingsStore(std::move(opened.file)));
    for (const Entry& entry : opened.entries)
        store->values_[entry.key] = Value{entry.isFloat, entry.intValue, entry.floatValue};
    return store;
}

std::filesystem::path SettingsStore::defaultPath() {
    std::string override = environment("SEAWARD_STORE");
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
    return it != values_.end() && !it->second.isFloat ? it->second.intValue : 0;
}

float SettingsStore::getFloat(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.isFloat ? it->second.floatValue : 0.0f;
}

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
    changed_.insert(key);
}

void SettingsStore::clear() {
    if (values_.empty())
        return;  // then the file is empty too, or about to be
    values_.clear();
    changed_.clear();
    cleared_ = true;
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
    if (file_) {
        std::vector<Entry> rows;
        rows.reserve(changed_.size());
        for (const std::string& key : changed_) {
            const Value& value = values_.at(key);
            rows.push_back(Entry{key, value.isFloat, value.intValue, value.floatValue});
        }
        std::string error;
        if (!file_->write(cleared_, rows, error)) {
            // One line per run of failures: a full disk would otherwise log every frame.
            if (!failing_)
                Log::line(kPrefix + std::string("cannot save to ") + file_->path().string() + " (" +
                          error + "); keeping the changes for the next commit");
            failing_ = true;
            return;
        }
        if (failing_)
            Log::line(kPrefix + std::string("saving to ") + file_->path().string() +
                      " works again");
        failing_ = false;
    }
    changed_.clear();
    cleared_ = false;
}

}  // namespace sw
