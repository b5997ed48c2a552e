/*
 * Runs runStoreCommand in process and checks its exit code, both output streams and what is left
 * on disk. Each test has its own scratch folder; run() adds a --store option that points into it,
 * while runExactly() passes the arguments as given. The tests fix the exit codes: 0 for success, 1
 * for a store that cannot be used as asked, 2 for bad usage. Several tests also open the same path
 * through SettingsStore or read its raw bytes, so that the command's own output is not the sole
 * evidence.
 */
#include "app/store_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <iterator>
#include <sstream>

#include "platform/store/settings_store.h"
#include "platform/store/store_test_support.h"

namespace sw::app {
namespace {

using test::ScopedEnv;
using test::TempDir;

// Searched for as a substring of the error stream, so the command's usage text has to match it
// word for word.
constexpr const char* kUsage =
    "usage: seaward store dump|set <key> int|float <value>|reset [--store PATH]";

struct Result {
    int code;
    std::string out;
    std::string err;
};

class StoreCommand : public ::testing::Test {
protected:
    // Runs the command on this test's store file.
    Result run(std::vector<std::string> args) {
        args.insert(args.end(), {"--store", path_.string()});
        return runExactly(args);
    }
    Result runExactly(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        int code = runStoreCommand(args, out, err);
        return {code, out.str(), err.str()};
    }

    TempDir dir_;
    // Built from dir_, which therefore has to be declared first. The "saves" folder does not exist
    // at the start, so its absence afterwards shows that a command wrote nothing.
    std::filesystem::path path_ = dir_ / "saves/store.db";
};

TEST_F(StoreCommand, DumpPrintsOneSortedLinePerKey) {
    {
        // The block closes the store before the dump runs. There is no commit() here: the test
        // relies on closing to save the values.
        auto store = SettingsStore::openFile(path_);
        store->setInt("b", 2147483647);
        store->setFloat("a10", 1.0f);
        store->setFloat("a", 0.1f);
        store->setInt("C", -3);
        store->setFloat("SetMusicVolume", 0.5f);
    }
    Result result = run({"dump"});
    EXPECT_EQ(result.code, 0);
    // Keys sort by byte value, so capitals come before small letters and "a" before "a10". Floats
    // print in short form, 0.1f as 0.1 and 1.0f as 1, which leaves the type word to tell a float
    // from an int.
    EXPECT_EQ(result.out,
              "C int -3\n"
              "SetMusicVolume float 0.5\n"
              "a float 0.1\n"
              "a10 float 1\n"
              "b int 2147483647\n");
    EXPECT_EQ(result.err, "");
}

TEST_F(StoreCommand, SetIsSavedWhereverTheStoreOptionStands) {
    const std::string p = path_.string();
    // The commands run in turn on one file and share the key, so each replaces the value before
    // it. The third also changes the type from int to float, and the single dump line shows that
    // the int did not stay beside it.
    const std::vector<std::vector<std::string>> commands = {
        {"--store", p, "set", "k", "int", "5"},
        {"set", "--store", p, "k", "int", "-5"},
        {"set", "k", "--store", p, "float", "-0.5"},
        {"set", "k", "float", "1e-3", "--store", p},
    };
    const std::vector<std::string> dumps = {"k int 5\n", "k int -5\n", "k float -0.5\n",
                                            "k float 0.001\n"};
    for (std::size_t i = 0; i < commands.size(); ++i) {
        Result set = runExactly(commands[i]);
        EXPECT_EQ(set.code, 0) << set.err;
        EXPECT_EQ(run({"dump"}).out, dumps[i]) << i;
    }
}

TEST_F(StoreCommand, ResetRemovesEveryKey) {
    ASSERT_EQ(run({"set", "a", "int", "1"}).code, 0);
    ASSERT_EQ(run({"set", "b", "float", "2"}).code, 0);
    EXPECT_EQ(run({"reset"}).code, 0);
    Result dump = run({"dump"});
    EXPECT_EQ(dump.code, 0);
    EXPECT_EQ(dump.out, "");
    // Looks at the file without the command, since a dump that merely printed nothing would pass
    // the check above.
    EXPECT_TRUE(SettingsStore::openFile(path_)->entries().empty());
}

TEST_F(StoreCommand, WithoutTheOptionTheDefaultPathIsUsed) {
    // Supplies the default path for the rest of this test; the old value comes back when env goes
    // out of scope.
    ScopedEnv env("SEAWARD_STORE", path_.string());
    EXPECT_EQ(runExactly({"set", "CarIndex", "int", "4"}).code, 0);
    EXPECT_EQ(SettingsStore::openFile(path_)->getInt("CarIndex"), 4);
    EXPECT_EQ(runExactly({"dump"}).out, "CarIndex int 4\n");
}

TEST_F(StoreCommand, DumpOfAMissingStoreCreatesNothing) {
    Result dump = run({"dump"});
    EXPECT_EQ(dump.code, 0);
    EXPECT_EQ(dump.out, "");
    EXPECT_FALSE(std::filesystem::exists(path_.parent_path()));
}

// A store that the user may read but not write can still be dumped; changing it fails.
TEST_F(StoreCommand, DumpReadsAStoreThatCannotBeWritten) {
    ASSERT_EQ(run({"set", "TotalCoins", "int", "1200"}).code, 0);
    const std::string before = test::readFile(path_);
    chmod(path_.c_str(), 0444);
    // The folder loses its write permission too, so no file can be created beside the store. It
    // stays readable and enterable for the child.
    chmod(path_.parent_path().c_str(), 0555);
    // The child can hand back just one string, so both results are packed into it: dump code, dump
    // output and errors, then set code and errors.
    std::string seen = test::runUnprivileged([this] {
        Result dump = run({"dump"});
        Result set = run({"set", "CarIndex", "int", "3"});
        return std::to_string(dump.code) + " " + dump.out + dump.err + std::to_string(set.code) +
               " " + set.err;
    });
    // Without write permission on the folder, TempDir could not delete the store inside it.
    chmod(path_.parent_path().c_str(), 0755);
    EXPECT_EQ(seen, "0 TotalCoins int 1200\n1 settings store: " + path_.string() +
                        " is read-only; kept its values; running from memory, nothing will be "
                        "saved\n");
    EXPECT_EQ(test::readFile(path_), before);
}

TEST_F(StoreCommand, DumpOfADamagedStoreFailsAndLeavesItAsItIs) {
    std::filesystem::create_directories(path_.parent_path());
    const std::string garbage = "not a store" + std::string(4096, 'x');
    test::writeFile(path_, garbage);
    Result dump = run({"dump"});
    EXPECT_EQ(dump.code, 1);
    EXPECT_EQ(dump.out, "");
    EXPECT_NE(dump.err.find(path_.string() + " is damaged"), std::string::npos) << dump.err;
    EXPECT_EQ(test::readFile(path_), garbage);
    // A count of one means the folder holds the store file alone, with no copy moved aside.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path_.parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Keys of printable characters without spaces, up to 255 bytes, so that each dump line reads
// one way.
TEST_F(StoreCommand, KeysThatADumpLineCanHoldAreTakenAndOthersRefused) {
    // 2 + 253 = 255 bytes, the longest key taken. It starts with "!" and "~", the first and last
    // printable ASCII characters after the space.
    const std::string longest = "!~" + std::string(253, 'k');
    ASSERT_EQ(run({"set", longest, "int", "1"}).code, 0);
    ASSERT_EQ(run({"set", "Medal_Level-1.x", "float", "2"}).code, 0);
    EXPECT_EQ(run({"dump"}).out, longest + " int 1\nMedal_Level-1.x float 2\n");

    // Covers an empty key, white space, control characters, bytes outside ASCII and, last, a key
    // of 256 bytes, one over the limit.
    const std::vector<std::string> refused = {
        "", "a b", "a\nb", "a\tb", "\rk", "k\x7f", "k\x01", "Schiff\xc3\xa4", longest + "k",
    };
    for (const std::string& key : refused) {
        Result set = run({"set", key, "int", "1"});
        EXPECT_EQ(set.code, 2) << "[" << key << "]";
        EXPECT_NE(set.err.find(kUsage), std::string::npos) << set.err;
    }
    EXPECT_EQ(run({"dump"}).out, longest + " int 1\nMedal_Level-1.x float 2\n");
}

TEST_F(StoreCommand, AnUnusableStoreFailsWithItsLogLine) {
    std::filesystem::create_directories(path_);  // a folder where the file should be
    Result set = run({"set", "k", "int", "1"});
    EXPECT_EQ(set.code, 1);
    EXPECT_NE(set.err.find("cannot open " + path_.string()), std::string::npos) << set.err;
}

TEST_F(StoreCommand, BadUsageExitsWithTwoAndTouchesNothing) {
    // Wrong words, wrong argument counts and values that do not parse whole. 2147483648 is one
    // more than the largest int, and 1e99 is beyond the range of a float.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"dump", "extra"},
        {"reset", "now"},
        {"set", "k", "int"},
        {"set", "k", "int", "1", "2"},
        {"set", "k", "double", "1"},
        {"set", "k", "int", "1.5"},
        {"set", "k", "int", "12x"},
        {"set", "k", "int", " 1"},
        {"set", "k", "int", ""},
        {"set", "k", "int", "2147483648"},
        {"set", "k", "float", "abc"},
        {"set", "k", "float", "1e99"},
        {"set", "k", "float", "0.5 "},
        {"dump", "--store", "other.db"},  // given twice, with the one run() adds
    };
    for (const auto& args : cases) {
        Result result = run(args);
        std::string shown;
        // Brackets make empty arguments and stray spaces visible in a failure message.
        for (const auto& arg : args)
            shown += "[" + arg + "]";
        EXPECT_EQ(result.code, 2) << shown;
        EXPECT_EQ(result.out, "") << shown;
        EXPECT_NE(result.err.find(kUsage), std::string::npos) << shown << result.err;
    }
    // Goes through runExactly() because run() would add another --store after the one that lacks
    // its path.
    EXPECT_EQ(runExactly({"dump", "--store"}).code, 2);
    EXPECT_FALSE(std::filesystem::exists(path_.parent_path()));
}

}  // namespace
}  // namespace sw::app
