// The command line's window options: what reaches the window, what is refused, and the headless
// run that stands in where the build has no window.
#include <gtest/gtest.h>

#include <sstream>

#include "app/cli.h"
#include "app/window_options.h"

namespace sw::app {
namespace {

// Replaces the real window with a recording stub, so the tests see what the command line hands
// over without opening a display. The stub copies the options into the fixture, counts the call
// and returns 7, so a 7 from runCli means the arguments passed parsing and reached the window. The
// stub captures the fixture's address, so the destructor must unset it before the fixture's
// members go.
class WindowCli : public ::testing::Test {
protected:
    WindowCli() {
        setWindowRunner([this](const WindowOptions& o, std::ostream&, std::ostream&) {
            seen = o;
            ++calls;
            return 7;
        });
    }
    ~WindowCli() override { setWindowRunner(nullptr); }
    int run(std::vector<std::string> args) {
        // Cleared so that a usage message from an earlier run cannot satisfy the next check.
        err.str("");
        return runCli(args, out, err);
    }
    WindowOptions seen;
    int calls = 0;
    std::ostringstream out, err;
};

TEST_F(WindowCli, HandsItsOptionsToTheWindow) {
    EXPECT_EQ(run({}), 7);
    EXPECT_EQ(seen.width, 1280);
    EXPECT_EQ(seen.height, 720);
    EXPECT_EQ(seen.run.scene, "Splash");
    EXPECT_FALSE(seen.screenshot);

    EXPECT_EQ(run({"--size", "640x360", "--scene", "Loading", "--frames", "12", "--screenshot",
                   "shot.png", "--fullscreen", "--seed", "5"}),
              7);
    EXPECT_EQ(seen.width, 640);
    EXPECT_EQ(seen.height, 360);
    EXPECT_TRUE(seen.fullscreen);
    EXPECT_EQ(seen.run.scene, "Loading");
    EXPECT_EQ(seen.run.frames, 12);
    EXPECT_EQ(seen.run.seed, 5u);
    ASSERT_TRUE(seen.screenshot);
    EXPECT_EQ(seen.screenshot->string(), "shot.png");

    EXPECT_EQ(run({"--bench-frames", "300"}), 7);
    EXPECT_EQ(seen.benchFrames, 300);
    EXPECT_FALSE(seen.benchPasses);
    EXPECT_EQ(seen.renderScale, 1.0f);
    EXPECT_EQ(run({"--render-scale", "0.5"}), 7);
    EXPECT_EQ(seen.renderScale, 0.5f);
    // One call for each of the four runs above.
    EXPECT_EQ(calls, 4);
}

TEST_F(WindowCli, RefusesBadWindowOptions) {
    // The last two rows put --headless before and after a window option, so the refusal cannot
    // depend on order. NaN compares false against both bounds, so a plain below-or-above test
    // would let it through.
    const std::vector<std::vector<std::string>> bad = {
        {"--size"},
        {"--size", "1280"},
        {"--size", "x720"},
        {"--size", "0x720"},
        {"--size", "1280x-5"},
        {"--size", "99999x720"},
        {"--size", "12x720"},
        {"--screenshot"},
        {"--bench-frames", "0"},
        {"--bench-frames", "many"},
        {"--bench-passes"},
        {"--render-scale", "0.1"},
        {"--render-scale", "1.5"},
        {"--render-scale", "nan"},
        {"--render-scale"},
        {"--headless", "--size", "640x360"},
        {"--fullscreen", "--headless"},
    };
    for (const auto& args : bad) {
        EXPECT_EQ(run(args), 2) << args[0];
        EXPECT_NE(err.str().find("usage: seaward"), std::string::npos) << args[0];
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(WindowCli, WithoutAWindowTheGameRunsHeadless) {
    setWindowRunner(nullptr);
    // A window-only option cannot be honoured there.
    EXPECT_EQ(run({"--screenshot", "x.png"}), 2);
    EXPECT_NE(err.str().find("needs the window"), std::string::npos);
    // A 3 instead of the usage error's 2 shows the arguments were accepted and the run failed
    // later.
    EXPECT_EQ(run({"--scene", "Nowhere", "--frames", "1"}), 3);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace sw::app
