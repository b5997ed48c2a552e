/*
 * Checks that settings written under a key read back the same from memory and from a file, and
 * settles when changes reach that file and where it lies by default. A table of write sequences
 * runs against both kinds of store, before and after a commit, and for files once more after
 * reopening. The file tests open a second store on the same path to see what is really on disk,
 * apart from what the first one holds in memory. The path test sets environment variables and
 * compares the resulting default.
 */
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/log.h"
#include "platform/store/store_test_support.h"

namespace sw {
namespace {

using test::ScopedEnv;
using test::TempDir;

// isFloat chooses the setter; the other value is ignored.
struct Write {
    std::string key;
    bool isFloat;
    int intValue;
    float floatValue;
};

// The writes are made in order, then the one key is read through both getters, whichever type was
// stored.
struct RuleCase {
    const char* name;
    std::vector<Write> writes;
    std::string key;  // the key read back
    bool has;
    int asInt;
    float asFloat;
};

// A key holds one value of one type, and reading it as the other type gives 0 without converting:
// after 2.5 is stored, the int reads 0, not 2. hasKey tells a stored 0 from a missing key.
const std::vector<RuleCase> kRules = {
    {"missing key", {}, "Car0", false, 0, 0.0f},
    {"int", {{"Car2", false, 5, 0}}, "Car2", true, 5, 0.0f},
    {"zero int is present", {{"NewPlayerPref", false, 0, 0}}, "NewPlayerPref", true, 0, 0.0f},
    {"float", {{"SetMusicVolume", true, 0, 0.5f}}, "SetMusicVolume", true, 0, 0.5f},
    {"float replaces int", {{"k", false, 3, 0}, {"k", true, 0, 2.5f}}, "k", true, 0, 2.5f},
    {"int replaces float", {{"k", true, 0, 2.5f}, {"k", false, 3, 0}}, "k", true, 3, 0.0f},
    {"last write wins", {{"k", false, 1, 0}, {"k", false, 2, 0}}, "k", true, 2, 0.0f},
    {"keys are case-sensitive", {{"Car1", false, 3, 0}}, "car1", false, 0, 0.0f},
    {"a prefix is another key", {{"MedalLevel1", false, 3, 0}}, "MedalLevel", false, 0, 0.0f},
    {"int minimum", {{"k", false, INT_MIN, 0}}, "k", true, INT_MIN, 0.0f},
    {"int maximum", {{"k", false, INT_MAX, 0}}, "k", true, INT_MAX, 0.0f},
    {"empty key", {{"", false, 9, 0}}, "", true, 9, 0.0f},
    {"quotes in key",
     {{"a'); DROP TABLE settings; --", false, 4, 0}},
     "a'); DROP TABLE settings; --",
     true,
     4,
     0.0f},
    {"non-ASCII key", {{"Schiff\xc3\xa4", true, 0, -1.25f}}, "Schiff\xc3\xa4", true, 0, -1.25f},
};

enum class Backend { Memory, File };

class StoreRules : public ::testing::TestWithParam<Backend> {
protected:
    // For a file, each call opens the same path again, which is how the reopening check gets a
    // store that has to load its values from disk.
    std::unique_ptr<SettingsStore> open() {
        return GetParam() == Backend::Memory ? SettingsStore::inMemory()
                                             : SettingsStore::openFile(dir_ / "store.db");
    }
    void expectReads(const SettingsStore& store, const RuleCase& rule, const char* when) {
        SCOPED_TRACE(std::string(rule.name) + ", " + when);
        EXPECT_EQ(store.hasKey(rule.key), rule.has);
        EXPECT_EQ(store.getInt(rule.key), rule.asInt);
        EXPECT_EQ(store.getFloat(rule.key), rule.asFloat);
    }

    TempDir dir_;
};

TEST_P(StoreRules, ReadsFollowTheTable) {
    for (const RuleCase& rule : kRules) {
        // Removes the folder itself, so that no rule sees the keys of the one before. Opening the
        // file store then has to create the folder again.
        std::filesystem::remove_all(dir_.path());
        {
            // Lives only in the inner block, so it is closed before the file is opened again
            // below.
            auto store = open();
            for (const Write& write : rule.writes) {
                if (write.isFloat)
                    store->setFloat(write.key, write.floatValue);
                else
                    store->setInt(write.key, write.intValue);
            }
            expectReads(*store, rule, "before commit");
            store->commit();
            expectReads(*store, rule, "after commit");
        }
        // A new memory store would start empty, so there is nothing to reopen.
        if (GetParam() == Backend::File)
            expectReads(*open(), rule, "after reopening");
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreRules, ::testing::Values(Backend::Memory, Backend::File),
                         [](const auto& info) {
                             return info.param == Backend::Memory ? "Memory" : "File";
                         });

// Bits are compared because == takes -0.0 and 0.0 as equal and would miss a lost sign. The other
// values cover the smallest subnormal, the largest finite float, an infinity, and 0.1, which would
// suffer from being stored as short decimal text.
TEST(SettingsStoreFile, FloatsSurviveReopeningBitForBit) {
    const std::vector<float> values = {0.1f,
                                       -0.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       -std::numeric_limits<float>::infinity(),
                                       16777217.0f};
    TempDir dir;
    {
        auto store = SettingsStore::openFile(dir / "store.db");
        for (std::size_t i = 0; i < values.size(); ++i)
            store->setFloat("f" + std::to_string(i), values[i]);
        store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->commit();
    }
    auto store = SettingsStore::openFile(dir / "store.db");
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->getFloat("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(values[i]))
            << values[i];
    // Tested only for being NaN, since a NaN never equals itself and its exact bits are not part
    // of what is promised here.
    EXPECT_TRUE(std::isnan(store->getFloat("nan")));
}

TEST(SettingsStoreFile, OnlyCommitWritesToTheFile) {
    TempDir dir;
    auto writer = SettingsStore::openFile(dir / "store.db");
    writer->setInt("TotalCoins", 1000);
    // Opened while the writer is still alive with its change pending, so this store sees only what
    // has reached the file.
    EXPECT_FALSE(SettingsStore::openFile(dir / "store.db")->hasKey("TotalCoins"));
    writer->commit();
    EXPECT_EQ(SettingsStore::openFile(dir / "store.db")->getInt("TotalCoins"), 1000);
}

TEST(SettingsStoreFile, ClearReachesTheFileAtTheNextCommit) {
    TempDir dir;
    auto store = SettingsStore::openFile(dir / "store.db");
    store->setInt("a", 1);
    store->setFloat("b", 2.0f);
    store->commit();

    store->clear();
    store->setInt("c", 3);
    // The store's own view changes at once to the single new key, while the file keeps both old
    // entries until the commit.
    EXPECT_EQ(store->entries().size(), 1u);
    EXPECT_EQ(SettingsStore::openFile(dir / "store.db")->entries().size(), 2u);

    store->commit();
    auto reopened = SettingsStore::openFile(dir / "store.db");
    auto entries = reopened->entries();
    // Exactly one entry shows that the commit removed a and b from the file as well as adding c.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "c");
    EXPECT_EQ(entries[0].intValue, 3);
}

TEST(SettingsStoreFile, CreatesMissingFoldersQuietly) {
    TempDir dir;
    LogCapture log;
    auto path = dir / "a/b/c/store.db";
    // There is no commit here: the temporary store is destroyed at the end of the statement, and
    // the next line relies on its change having been saved by then.
    SettingsStore::openFile(path)->setInt("k", 1);
    EXPECT_EQ(SettingsStore::openFile(path)->getInt("k"), 1);
    EXPECT_TRUE(log.lines().empty());
}

// nullopt stands for a variable that is not set and "" for one that is set but empty; the cases
// tell the two apart.
struct PathCase {
    const char* name;
    std::optional<std::string> store, dataHome, home;
    std::string expected;
};

// The order is SEAWARD_STORE, then XDG_DATA_HOME if it is an absolute path, then .local/share
// under HOME. The override names the file itself, while the other two are folders to which
// seaward/store.db is added.
TEST(SettingsStorePath, DefaultPathFollowsTheEnvironment) {
    const std::vector<PathCase> cases = {
        {"override wins", "/x/my.db", "/data", "/home/u", "/x/my.db"},
        {"empty override is ignored", "", "/data", "/home/u", "/data/seaward/store.db"},
        {"data home", std::nullopt, "/data", "/home/u", "/data/seaward/store.db"},
        {"relative data home is ignored", std::nullopt, "rel/data", "/home/u",
         "/home/u/.local/share/seaward/store.db"},
        {"empty data home", std::nullopt, "", "/home/u", "/home/u/.local/share/seaward/store.db"},
        {"no data home", std::nullopt, std::nullopt, "/home/u",
         "/home/u/.local/share/seaward/store.db"},
    };
    for (const PathCase& c : cases) {
        // All three are set for every case, so the result does not depend on the environment the
        // tests are run in.
        ScopedEnv store("SEAWARD_STORE", c.store);
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(SettingsStore::defaultPath(), std::filesystem::path(c.expected)) << c.name;
    }
}

}  // namespace
}  // namespace sw
