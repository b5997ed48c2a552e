// A process killed with SIGKILL never loses what it committed, and never leaves a file that the
// next run finds damaged.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/core/log.h"
#include "platform/store/settings_store.h"
#include "platform/store/store_test_support.h"

namespace sw {
namespace {

using test::TempDir;

void expectKilled(pid_t child) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(StoreDurability, CommittedWritesSurviveAKillRightAfterTheCommit) {
    TempDir dir;
    auto path = dir / "store.db";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SettingsStore::openFile(path);
        store->setInt("TotalCoins", 1250);
        store->setFloat("SetMusicVolume", 0.25f);
        store->commit();
        store->setInt("Uncommitted", 1);  // may be lost
        raise(SIGKILL);
        _exit(1);
    }
    expectKilled(child);

    LogCapture log;
    auto store = SettingsStore::openFile(path);
    EXPECT_EQ(store->getInt("TotalCoins"), 1250);
    EXPECT_EQ(store->getFloat("SetMusicVolume"), 0.25f);
    EXPECT_TRUE(log.lines().empty());
}

constexpr int kKeysPerFrame = 20;

// A child continues from what the store holds, committing frame after frame (every key set to
// the frame number) and reporting each finished commit through a pipe. The parent lets it run
// for `delay` after the first report, kills it, and returns the last frame it saw reported.
int runChildAndKill(const std::filesystem::path& path, std::chrono::microseconds delay) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1;
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        auto store = SettingsStore::openFile(path);
        for (int frame = store->getInt("key0") + 1; frame < 100000000; ++frame) {
            for (int i = 0; i < kKeysPerFrame; ++i)
                store->setInt("key" + std::to_string(i), frame);
            store->setFloat("half", static_cast<float>(frame) / 2);
            store->commit();
            if (write(pipeEnds[1], &frame, sizeof frame) != sizeof frame)
                _exit(2);
        }
        _exit(3);
    }
    close(pipeEnds[1]);
    int reported = -1;
    if (child > 0 && read(pipeEnds[0], &reported, sizeof reported) == sizeof reported) {
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        expectKilled(child);
        for (int frame; read(pipeEnds[0], &frame, sizeof frame) == sizeof frame;)
            reported = frame;
    }
    close(pipeEnds[0]);
    return reported;
}

// The kills land at arbitrary moments, many in the middle of a transaction.
TEST(StoreDurability, AKillAtAnyMomentKeepsEveryReportedCommitWhole) {
    TempDir dir;
    auto path = dir / "store.db";
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int reported = runChildAndKill(path, std::chrono::microseconds(170 * round));
        ASSERT_GT(reported, 0);

        LogCapture log;
        auto store = SettingsStore::openFile(path);
        int stored = store->getInt("key0");
        EXPECT_GE(stored, reported);
        EXPECT_LE(stored, reported + 1);  // one more may have committed before its report
        // Every key of a frame comes from the same transaction: all of it or none.
        for (int i = 1; i < kKeysPerFrame; ++i)
            ASSERT_EQ(store->getInt("key" + std::to_string(i)), stored) << "key" << i;
        EXPECT_EQ(store->getFloat("half"), static_cast<float>(stored) / 2);
        EXPECT_TRUE(log.lines().empty());
    }
}

}  // namespace
}  // namespace sw
