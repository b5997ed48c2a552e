// What the store does with files it cannot use: damaged ones are moved aside, unopenable ones
// leave it running from memory with the reason told, and a commit that fails is retried after a
// wait that grows.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/core/log.h"
#include "platform/store/commit_retry.h"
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
        EXPECT_TRUE(store->saving()) << store->problem();
        EXPECT_TRUE(store->entries().empty());
        // The line stays with the store for a printer that starts listening later.
        EXPECT_EQ(store->openingLog(), log.lines());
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
    const char* problem;  // what the player is told
};

const Unusable kUnusables[] = {
    {"FolderIsAFile", "blocker/store.db", "blocker",
     [](const TempDir& dir) { writeFile(dir / "blocker", "a plain file"); },
     "the settings folder cannot be created (Not a directory)"},
    {"PathIsAFolder", "store.db", "store.db",
     [](const TempDir& dir) { std::filesystem::create_directories(dir / "store.db/inside"); },
     "the settings file cannot be opened (it is a folder)"},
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
    EXPECT_EQ(store->openingLog(), log.lines());
    EXPECT_FALSE(store->persistent());
    EXPECT_FALSE(store->saving());
    EXPECT_EQ(store->problem(), GetParam().problem);

    store->setFloat("SetSoundVolume", 0.5f);
    store->commit();
    EXPECT_EQ(store->getFloat("SetSoundVolume"), 0.5f);
    EXPECT_FALSE(store->hasPendingChanges());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir / "store.db.damaged"));  // nothing was moved
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusablePath, ::testing::ValuesIn(kUnusables),
                         [](const auto& info) { return std::string(info.param.name); });

// Another connection that holds the write lock of a store file while it lives.
class WriteLock {
public:
    explicit WriteLock(const std::filesystem::path& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock() { release(); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    void release() {
        if (!db_)
            return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

// Commits the way frames do, a few milliseconds apart, until nothing is pending or a long time
// has passed; returns whether everything was committed.
bool commitLikeFrames(SettingsStore& store) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (store.hasPendingChanges() && std::chrono::steady_clock::now() < giveUp) {
        store.commit();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return !store.hasPendingChanges();
}

// A store on a file whose write lock another connection holds, as another process would.
class FailedCommit : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path path = dir / "store.db";
    std::unique_ptr<SettingsStore> store = SettingsStore::openFile(path);
    WriteLock other{path};
};

// Commits fail until the lock goes.
TEST_F(FailedCommit, LogsOnceAndKeepsTheChangesForTheNextCommit) {
    LogCapture log;
    store->commit();  // nothing changed: the file is not touched, so the lock does not matter
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(store->saving());

    store->setInt("TotalCoins", 1200);
    store->commit();
    store->setInt("CarIndex", 2);
    store->commit();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cannot save to " + path.string()), std::string::npos)
        << log.lines()[0];
    EXPECT_TRUE(store->hasPendingChanges());
    EXPECT_EQ(store->getInt("TotalCoins"), 1200);
    EXPECT_FALSE(store->saving());
    EXPECT_EQ(store->problem(), "another program holds a lock on the settings file");

    other.release();
    EXPECT_TRUE(commitLikeFrames(*store));
    EXPECT_TRUE(store->saving());
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1], "settings store: saving to " + path.string() + " works again");

    auto reopened = SettingsStore::openFile(path);
    EXPECT_EQ(reopened->getInt("TotalCoins"), 1200);
    EXPECT_EQ(reopened->getInt("CarIndex"), 2);
}

// A frame's commit never waits for the lock: it tries again later, and until then leaves the file
// alone. A flush tries at once and waits a little.
TEST_F(FailedCommit, IsTriedAgainAfterAWaitOrAtAFlush) {
    using Clock = CommitRetry::Clock;

    store->setInt("TotalCoins", 1200);
    store->commit();
    const Clock::time_point failed = Clock::now();
    other.release();
    store->commit();
    // Only meaningful while the wait lasts, which a very slow machine may already be past.
    if (Clock::now() - failed < CommitRetry::kFirstWait) {
        EXPECT_TRUE(store->hasPendingChanges());
    }

    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(store->saving());
    EXPECT_EQ(SettingsStore::openFile(path)->getInt("TotalCoins"), 1200);
}

TEST_F(FailedCommit, AFlushWaitsForALockThatGoesSoon) {
    store->setInt("TotalCoins", 1200);

    std::thread letGo([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        other.release();
    });
    EXPECT_TRUE(store->flush());
    letGo.join();
    EXPECT_EQ(SettingsStore::openFile(path)->getInt("TotalCoins"), 1200);
}

TEST_F(FailedCommit, AFlushThatCannotSaveSaysWhatIsLost) {
    store->setInt("TotalCoins", 1200);

    LogCapture log;
    store->commit();
    EXPECT_FALSE(store->flush());
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[1], "settings store: cannot save to " + path.string() +
                                  " (another program holds a lock on the settings file); the "
                                  "changes since the last save are lost");
    EXPECT_TRUE(store->hasPendingChanges());
}

// The waits after failures in a row, and the try that each allows.
TEST(CommitRetryWait, DoublesFromATenthOfASecondUpToTwoSeconds) {
    using namespace std::chrono_literals;
    using Clock = CommitRetry::Clock;
    const std::vector<Clock::duration> waits = {100ms, 200ms, 400ms, 800ms, 1600ms, 2s, 2s};
    CommitRetry retry;
    Clock::time_point now{};
    EXPECT_TRUE(retry.due(now));
    for (std::size_t i = 0; i < waits.size(); ++i) {
        SCOPED_TRACE("failure " + std::to_string(i + 1));
        now += 1s;
        retry.failed(now);
        EXPECT_EQ(retry.wait(), waits[i]);
        EXPECT_FALSE(retry.due(now));
        EXPECT_FALSE(retry.due(now + waits[i] - 1ns));
        EXPECT_TRUE(retry.due(now + waits[i]));
    }
    retry.succeeded();
    EXPECT_EQ(retry.wait(), Clock::duration::zero());
    EXPECT_TRUE(retry.due(now));
    retry.failed(now);
    EXPECT_EQ(retry.wait(), 100ms);
}

}  // namespace
}  // namespace sw
