// What the store does with files it cannot use: damaged ones are moved aside, unopenable ones
// leave it running from memory, and a commit that fails is retried.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <random>

#include "platform/core/log.h"
#include "platform/store/settings_store.h"
#include "platform/store/store_test_support.h"

namespace sw {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

void makeRealStore(const std::filesystem::path& path) {
    auto store = SettingsStore::openFile(path);
    for (int i = 0; i < 300; ++i)
        store->setInt("key" + std::to_string(i), i);
}

void runSql(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

struct Damage {
    const char* name;
    void (*make)(const std::filesystem::path&);
};

const Damage kDamages[] = {
    {"RandomBytes",
     [](const std::filesystem::path& path) {
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes)
             c = static_cast<char>(random());
         writeFile(path, bytes);
     }},
    {"TruncatedToHalf",
     [](const std::filesystem::path& path) {
         makeRealStore(path);
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
     }},
    {"TruncatedInsideFirstPage",
     [](const std::filesystem::path& path) {
         makeRealStore(path);
         std::filesystem::resize_file(path, 1000);
     }},
    {"ForeignTableOfTheSameName",
     [](const std::filesystem::path& path) {
         runSql(path,
                "CREATE TABLE settings (key TEXT, value TEXT); "
                "INSERT INTO settings VALUES ('a', 'b')");
     }},
};

class DamagedFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFile, IsMovedAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    auto path = dir / "store.db";
    GetParam().make(path);
    std::string damagedBytes = readFile(path);

    LogCapture log;
    {
        auto store = SettingsStore::openFile(path);
        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(store->entries().empty());
        store->setInt("TotalCoins", 1000);
        store->commit();
    }
    auto aside = dir / "store.db.damaged";
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string line = log.lines()[0];
    EXPECT_NE(line.find(path.string() + " is damaged"), std::string::npos) << line;
    EXPECT_NE(line.find("moved it to " + aside.string()), std::string::npos) << line;
    EXPECT_EQ(readFile(aside), damagedBytes);  // kept as it was, for a look

    EXPECT_EQ(SettingsStore::openFile(path)->getInt("TotalCoins"), 1000);
    EXPECT_EQ(log.lines().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedFileAgain, EarlierDamagedCopiesAreKept) {
    TempDir dir;
    auto path = dir / "store.db";
    LogCapture log;
    for (const char* bytes : {"first damage", "second damage", "third damage"}) {
        writeFile(path, std::string(bytes) + std::string(4096, 'x'));
        SettingsStore::openFile(path);
    }
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(readFile(dir / "store.db.damaged").substr(0, 12), "first damage");
    EXPECT_EQ(readFile(dir / "store.db.damaged.1").substr(0, 13), "second damage");
    EXPECT_EQ(readFile(dir / "store.db.damaged.2").substr(0, 12), "third damage");
}

struct Unusable {
    const char* name;
    const char* storePath;  // inside the scratch folder
    const char* named;      // what the log line must name
    void (*make)(const TempDir&);
};

const Unusable kUnusables[] = {
    {"FolderIsAFile", "blocker/store.db", "blocker",
     [](const TempDir& dir) { writeFile(dir / "blocker", "a plain file"); }},
    {"PathIsAFolder", "store.db", "store.db",
     [](const TempDir& dir) { std::filesystem::create_directories(dir / "store.db/inside"); }},
};

class UnusablePath : public ::testing::TestWithParam<Unusable> {};

TEST_P(UnusablePath, LogsOnceAndRunsFromMemory) {
    TempDir dir;
    GetParam().make(dir);
    auto path = dir / GetParam().storePath;

    LogCapture log;
    auto store = SettingsStore::openFile(path);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find((dir / GetParam().named).string()), std::string::npos)
        << log.lines()[0];
    EXPECT_FALSE(store->persistent());

    store->setFloat("SetSoundVolume", 0.5f);
    store->commit();
    EXPECT_EQ(store->getFloat("SetSoundVolume"), 0.5f);
    EXPECT_FALSE(store->hasPendingChanges());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "store.db.damaged"));  // nothing was moved
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusablePath, ::testing::ValuesIn(kUnusables),
                         [](const auto& info) { return std::string(info.param.name); });

// Another process holding the write lock makes commits fail until it lets go.
TEST(FailedCommit, LogsOnceAndKeepsTheChangesForTheNextCommit) {
    TempDir dir;
    auto path = dir / "store.db";
    auto store = SettingsStore::openFile(path);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    LogCapture log;
    store->commit();  // nothing changed: the file is not touched, so the lock does not matter
    EXPECT_TRUE(log.lines().empty());

    store->setInt("TotalCoins", 1200);
    store->commit();
    store->setInt("CarIndex", 2);
    store->commit();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot save to " + path.string()), std::string::npos)
        << log.lines()[0];
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_EQ(store->getInt("TotalCoins"), 1200);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->commit();
    EXPECT_FALSE(store->hasPendingChanges());

    auto reopened = SettingsStore::openFile(path);
    EXPECT_EQ(reopened->getInt("TotalCoins"), 1200);
    EXPECT_EQ(reopened->getInt("CarIndex"), 2);
}

}  // namespace
}  // namespace sw
