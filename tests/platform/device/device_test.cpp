// Opening an address through the system's opener: the call returns while the opener still runs,
// the address reaches it as one argument, and finished openers are collected by later frames
// without leaving a zombie.
#include "platform/device/device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Puts a stand-in opener first on PATH. It notes its pid and arguments, then stays running until
// the test releases it (or 10 s pass), the way an opener that runs the browser in the foreground
// stays until the browser closes.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("seaward-opener-" + std::to_string(getpid()));
        fs::create_directories(dir);
        const fs::path script = dir / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "d='" << dir.string() << "'\n"
                              << "printf '%s\\n' \"$#\" \"$1\" > \"$d/args\"\n"
                              << "echo $$ > \"$d/pid.$$\" && mv \"$d/pid.$$\" \"$d/pid\"\n"
                              << "i=0\n"
                              << "while [ ! -e \"$d/release\" ] && [ $i -lt 1000 ]; do\n"
                              << "  sleep 0.01; i=$((i + 1))\n"
                              << "done\n"
                              << "touch \"$d/finished\"\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        release();
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }

    void release() { std::ofstream(dir / "release") << ""; }
    bool finished() const { return fs::exists(dir / "finished"); }
    // Polls until `done` holds, for at most 10 s; a bounded wait for the opener, not a time limit.
    static bool eventually(const std::function<bool()>& done) {
        for (int i = 0; i < 1000; ++i) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
    pid_t openerPid() const {
        int pid = 0;
        std::ifstream(dir / "pid") >> pid;
        return pid;
    }
    std::string args() const {
        std::ifstream in(dir / "args");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path dir;
    std::string oldPath;
    LogCapture log;
};

TEST_F(FakeOpener, ReturnsWhileTheOpenerRunsAndCollectsItOnceItEnds) {
    Device device;
    device.setOpensUrls(true);
    const std::string url = "https://example.org/app?id=1&from=menu";
    ASSERT_TRUE(device.openUrl(url));
    EXPECT_FALSE(finished()) << "the call waited for the opener to exit";
    EXPECT_EQ(device.pendingOpeners(), 1);
    EXPECT_EQ(log.details(EventKind::Url), (std::vector<std::string>{url}));

    ASSERT_TRUE(eventually([&] { return fs::exists(dir / "pid"); }));
    const pid_t pid = openerPid();
    EXPECT_EQ(args(), "1\n" + url + "\n") << "one argument, the address as given";

    device.reapOpeners();
    EXPECT_FALSE(finished()) << "collecting waited for a running opener";
    EXPECT_EQ(device.pendingOpeners(), 1);

    release();
    EXPECT_TRUE(eventually([&] {
        device.reapOpeners();
        return device.pendingOpeners() == 0;
    }));
    errno = 0;
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << "the finished opener is still a zombie";
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(FakeOpener, TheEnginesFramesCollectFinishedOpeners) {
    Engine engine;
    engine.device().setOpensUrls(true);
    ASSERT_TRUE(engine.device().openUrl("https://example.org/"));
    ASSERT_TRUE(engine.device().openUrl("https://example.org/second"));
    EXPECT_EQ(engine.device().pendingOpeners(), 2);
    release();
    EXPECT_TRUE(eventually([&] {
        engine.frame(0.02f);
        return engine.device().pendingOpeners() == 0;
    }));
}

TEST_F(FakeOpener, RefusedAddressesAndAMissingOpenerStartNothing) {
    Device device;
    device.setOpensUrls(true);
    EXPECT_FALSE(device.openUrl("https://x.org/a b"));
    EXPECT_EQ(device.pendingOpeners(), 0);

    setenv("PATH", (dir / "empty").string().c_str(), 1);
    log.clear();
    EXPECT_FALSE(device.openUrl("https://example.org/"));
    EXPECT_EQ(device.pendingOpeners(), 0);
    EXPECT_TRUE(log.hasLine("Could not start the system's address opener"));
}

}  // namespace
}  // namespace sw
