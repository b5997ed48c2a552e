// A store file that may be read but not written: the game plays on with its values from memory
// and says why nothing is saved, and the file is left exactly as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "platform/core/log.h"
#include "platform/store/settings_store.h"
#include "platform/store/store_test_support.h"

namespace sw {
namespace {

using test::readFile;
using test::runUnprivileged;
using test::TempDir;

// The folder's mode matters apart from the file's, because creating a file next to the store needs
// write permission on the folder.
struct Access {
    const char* name;
    mode_t folderMode;
    mode_t fileMode;
};

const Access kReadOnly[] = {
    {"ReadOnlyFile", 0777, 0444},
    // Here SQLite cannot even make the index it reads a WAL file through.
    {"ReadOnlyFolder", 0555, 0444},
};

class ReadOnlyStore : public ::testing::TestWithParam<Access> {
protected:
    // The store is filled while everything is still writable, and its block ends before the bytes
    // are read: closing it saves the two values, since nothing commits them here. Only then are
    // the permissions taken away.
    ReadOnlyStore() {
        {
            auto store = SettingsStore::openFile(path_);
            store->setInt("TotalCoins", 1200);
            store->setFloat("SetMusicVolume", 0.25f);
        }
        bytes_ = readFile(path_);
        chmod(path_.c_str(), GetParam().fileMode);
        chmod(folder_.c_str(), GetParam().folderMode);
    }
    // Deleting the file needs a writable folder. This body runs before the members are destroyed,
    // so the folder is writable again by the time dir_ goes.
    ~ReadOnlyStore() override { chmod(folder_.c_str(), 0755); }

    TempDir dir_;
    // Built from dir_, and path_ from this, so the three must stay in this order.
    std::filesystem::path folder_ = dir_ / "saves";
    std::filesystem::path path_ = folder_ / "store.db";
    std::string bytes_;
};

TEST_P(ReadOnlyStore, PlaysOnWithItsValuesAndSaysWhyNothingIsSaved) {
    // Root is not held back by permission bits, so the store has to be opened without that
    // privilege. The findings come back as one string and are compared outside.
    std::string seen = runUnprivileged([this] {
        std::ostringstream out;
        LogCapture log;
        auto store = SettingsStore::openFile(path_);
        out << "coins " << store->getInt("TotalCoins") << ", music "
            << store->getFloat("SetMusicVolume") << "\n";
        out << "saving " << store->saving() << ": " << store->problem() << "\n";
        // The store's own record of its opening must match what was logged, line for line.
        out << "lines " << log.lines().size() << ", kept "
            << (store->openingLog() == log.lines() ? "all" : "not all") << "\n";
        if (!log.lines().empty())
            out << log.lines()[0] << "\n";
        // With saving off, a write and a commit must still work in memory, so the value reads back
        // as 3.
        store->setInt("CarIndex", 3);
        store->commit();
        out << "reads back " << store->getInt("CarIndex") << "\n";
        return out.str();
    });
    EXPECT_EQ(seen,
              "coins 1200, music 0.25\n"
              "saving 0: the settings file is read-only\n"
              "lines 1, kept all\n"
              "settings store: " +
                  path_.string() +
                  " is read-only; kept its values; running from memory, nothing will be saved\n"
                  "reads back 3\n");
    EXPECT_EQ(readFile(path_), bytes_);
    // Being unable to write must not be taken for damage, so no copy is set aside.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "store.db.damaged"));
}

TEST_P(ReadOnlyStore, CanBeReadWithoutChangingIt) {
    std::string seen = runUnprivileged([this] {
        std::ostringstream out;
        LogCapture log;
        auto entries = SettingsStore::readFile(path_);
        // An empty result is turned into text holding the first log line, so a failure shows its
        // reason in the comparison below.
        if (!entries)
            return "not read: " + (log.lines().empty() ? "" : log.lines()[0]);
        for (const SettingsStore::Entry& e : *entries)
            out << e.key << " " << e.isFloat << " " << e.intValue << " " << e.floatValue << "\n";
        out << "lines " << log.lines().size() << "\n";
        return out.str();
    });
    // Each line gives key, isFloat, int and float. The value that does not belong to the entry's
    // type reads 0, and the absence of log lines shows that read-only access is no problem for a
    // plain read.
    EXPECT_EQ(seen, "SetMusicVolume 1 0 0.25\nTotalCoins 0 1200 0\nlines 0\n");
    EXPECT_EQ(readFile(path_), bytes_);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadOnlyStore, ::testing::ValuesIn(kReadOnly),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadStoreFile, KeysComeSortedAndNothingIsCreated) {
    TempDir dir;
    auto path = dir / "store.db";
    {
        auto store = SettingsStore::openFile(path);
        for (const char* key : {"b", "a10", "C", "a"})
            store->setInt(key, 1);
    }
    auto entries = SettingsStore::readFile(path);
    ASSERT_TRUE(entries);
    std::string keys;
    for (const SettingsStore::Entry& e : *entries)
        keys += e.key + " ";
    // The order is by character code, not alphabetical: C comes before the small letters, and a
    // before a10 because it is a prefix of it.
    EXPECT_EQ(keys, "C a a10 b ");

    LogCapture log;
    // Unlike openFile, which creates missing folders, readFile gives an empty result and one log
    // line, and leaves the folder missing.
    EXPECT_FALSE(SettingsStore::readFile(dir / "missing/store.db"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot read " + (dir / "missing/store.db").string()),
              std::string::npos)
        << log.lines()[0];
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// Reading only reports the damage: the bytes stay the same and no .damaged file appears beside
// them.
TEST(ReadStoreFile, ADamagedFileIsReportedAndLeftAsItIs) {
    TempDir dir;
    auto path = dir / "store.db";
    const std::string garbage = "not a store" + std::string(4096, 'x');
    test::writeFile(path, garbage);
    LogCapture log;
    EXPECT_FALSE(SettingsStore::readFile(path));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(path.string() + " is damaged"), std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(readFile(path), garbage);
    EXPECT_FALSE(std::filesystem::exists(dir / "store.db.damaged"));
}

}  // namespace
}  // namespace sw
