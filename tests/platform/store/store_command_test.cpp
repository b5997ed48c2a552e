#include "app/store_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/store/settings_store.h"
#include "platform/store/store_test_support.h"

namespace sw::app {
namespace {

using test::ScopedEnv;
using test::TempDir;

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
    std::filesystem::path path_ = dir_ / "saves/store.db";
};

TEST_F(StoreCommand, DumpPrintsOneSortedLinePerKey) {
    {
        auto store = SettingsStore::openFile(path_);
        store->setInt("b", 2147483647);
        store->setFloat("a10", 1.0f);
        store->setFloat("a", 0.1f);
        store->setInt("C", -3);
        store->setFloat("SetMusicVolume", 0.5f);
    }
    Result result = run({"dump"});
    EXPECT_EQ(result.code, 0);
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
    EXPECT_TRUE(SettingsStore::openFile(path_)->entries().empty());
}

TEST_F(StoreCommand, WithoutTheOptionTheDefaultPathIsUsed) {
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

TEST_F(StoreCommand, AnUnusableStoreFailsWithItsLogLine) {
    std::filesystem::create_directories(path_);  // a folder where the file should be
    Result set = run({"set", "k", "int", "1"});
    EXPECT_EQ(set.code, 1);
    EXPECT_NE(set.err.find("cannot open " + path_.string()), std::string::npos) << set.err;
}

TEST_F(StoreCommand, BadUsageExitsWithTwoAndTouchesNothing) {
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
        for (const auto& arg : args)
            shown += "[" + arg + "]";
        EXPECT_EQ(result.code, 2) << shown;
        EXPECT_EQ(result.out, "") << shown;
        EXPECT_NE(result.err.find(kUsage), std::string::npos) << shown << result.err;
    }
    EXPECT_EQ(runExactly({"dump", "--store"}).code, 2);
    EXPECT_FALSE(std::filesystem::exists(path_.parent_path()));
}

}  // namespace
}  // namespace sw::app
