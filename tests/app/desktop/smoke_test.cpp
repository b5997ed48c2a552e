// The program in a window, run the way a player starts it, on a virtual display: screenshots of
// the loading screen and of a scene with a camera are checked for what a person would see, the
// benchmark mode reports its figures, a missing sound device costs one log line, and without a
// display the program says so and stops.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/math.h"
#include "program_runner.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

const std::string kProgram = std::string(SEAWARD_BINARY_DIR) + "/seaward";

struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    static Screenshot load(const fs::path& path) {
        Screenshot s;
        int n = 0;
        unsigned char* p = stbi_load(path.string().c_str(), &s.width, &s.height, &n, 4);
        if (p) {
            s.rgba.assign(p, p + static_cast<size_t>(s.width) * s.height * 4);
            stbi_image_free(p);
        }
        return s;
    }
    // x, y in pixels from the top-left, as the picture is stored.
    Vec3 at(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return Vec3(rgba[i], rgba[i + 1], rgba[i + 2]) / 255.0f;
    }
    // Fractions of the picture, from the top-left.
    Vec3 mean(float x0, float y0, float x1, float y1) const {
        Vec3 sum(0.0f);
        int n = 0;
        for (int y = int(y0 * height); y < int(y1 * height); ++y)
            for (int x = int(x0 * width); x < int(x1 * width); ++x, ++n)
                sum += at(x, y);
        return n ? sum / float(n) : sum;
    }
    int count(float x0, float y0, float x1, float y1, bool (*test)(Vec3)) const {
        int n = 0;
        for (int y = int(y0 * height); y < int(y1 * height); ++y)
            for (int x = int(x0 * width); x < int(x1 * width); ++x)
                n += test(at(x, y)) ? 1 : 0;
        return n;
    }
};

bool white(Vec3 c) {
    return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}

class Program : public ::testing::Test {
protected:
    Program() {
        dir = fs::temp_directory_path() / ("seaward-desktop-" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    ~Program() override { fs::remove_all(dir); }

    void needDisplay() {
        std::string why;
        display = VirtualDisplay::start(1280, 720, why);
        if (!display)
            GTEST_SKIP() << "no display server can be started here: " << why;
    }

    ProgramRun run(std::vector<std::string> args, std::map<std::string, std::string> env = {}) {
        args.insert(args.end(), {"--store", (dir / "store.db").string()});
        env.emplace("DISPLAY", display ? display->name() : "");
        env.emplace("XDG_DATA_HOME", (dir / "data").string());
        // Sound runs on OpenAL's silent device, so no sound card is needed.
        env.emplace("ALSOFT_DRIVERS", "null");
        // In the sanitizer build the GL driver's own losses at exit are not the program's.
        const char* asan = std::getenv("ASAN_OPTIONS");
        env.emplace("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
        return runProgram(kProgram, args, env, 60.0);
    }

    fs::path dir;
    std::unique_ptr<VirtualDisplay> display;
};

TEST_F(Program, TheLoadingScreenShowsItsText) {
    needDisplay();
    const fs::path shot = dir / "loading.png";
    ProgramRun r = run({"--scene", "Loading", "--frames", "3", "--size", "800x480", "--screenshot",
                        shot.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    Screenshot s = Screenshot::load(shot);
    ASSERT_EQ(s.width, 800);
    ASSERT_EQ(s.height, 480);
    // Not blank: a backdrop with light text on it.
    EXPECT_GT(s.count(0, 0, 1, 1, white), 300) << "no text to be seen";
    EXPECT_LT(s.count(0, 0, 1, 1, white), 800 * 480 / 4);
}

TEST_F(Program, AScenesSkyHUDAndShapesAreInTheirPlaces) {
    needDisplay();
    const fs::path shot = dir / "harbour.png";
    ProgramRun r =
        run({"--scene", "DesktopHarbour", "--frames", "3", "--screenshot", shot.string()},
            {{"SEAWARD_ASSETS", SEAWARD_FIXTURES}});
    ASSERT_EQ(r.status, 0) << r.err;
    Screenshot s = Screenshot::load(shot);
    ASSERT_EQ(s.width, 1280);
    ASSERT_EQ(s.height, 720);
    Vec3 sky = s.mean(0.3f, 0.15f, 0.7f, 0.25f);
    Vec3 hull = s.mean(0.47f, 0.5f, 0.53f, 0.55f);
    EXPECT_GT(sky.b, sky.r + 0.1f) << "the sky is not blue";
    EXPECT_GT(hull.r, hull.b + 0.1f) << "the red hull is not in the middle";
    // The timer's text in the top-left corner, the medal in the top-right.
    EXPECT_GT(s.count(0, 0, 0.3f, 0.12f, white), 200);
    Vec3 medal = s.mean(0.91f, 0.07f, 0.96f, 0.16f);
    EXPECT_GT(medal.r, medal.b + 0.3f) << "no gold medal";
}

// The settings page's full-screen switch redraws at the new size at once, and back at the window's
// own size when switched off again (a bare X server has no window manager to restore it).
TEST_F(Program, TheFullScreenSettingRedrawsAtTheNewSizeAndBack) {
    needDisplay();
    struct Case {
        const char* name;
        int presses;
        int width, height;
    };
    for (const Case& c : {Case{"on", 1, 1280, 720}, Case{"off again", 2, 800, 480}}) {
        SCOPED_TRACE(c.name);
        const fs::path script = dir / "fullscreen.txt";
        std::ofstream(script) << "0.3 press MenuCanvas/MenuPage/Settings\n"
                              << "0.8 press MenuCanvas/SettingPage/Box/Fullscreen\n"
                              << (c.presses > 1
                                      ? "1.3 press MenuCanvas/SettingPage/Box/Fullscreen\n"
                                      : "");
        const fs::path shot = dir / "fullscreen.png";
        fs::remove(dir / "store.db");
        ProgramRun r = run({"--scene", "MainMenu", "--size", "800x480", "--input", script.string(),
                            "--seconds", "2", "--screenshot", shot.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        Screenshot s = Screenshot::load(shot);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
        // The settings box fills the middle of the picture, whatever its size.
        EXPECT_GT(s.count(0.3f, 0.3f, 0.7f, 0.7f, [](Vec3 p) { return p.b > 0.2f; }),
                  s.width * s.height / 12);
    }
}

TEST_F(Program, TheBenchmarkModeReportsItsFigures) {
    needDisplay();
    // A fixed render scale: quality Auto would shrink the 3D scene on a busy machine, and the
    // report would say so.
    ProgramRun r = run({"--scene", "DesktopHarbour", "--bench-frames", "20", "--size", "640x360",
                        "--render-scale", "1"},
                       {{"SEAWARD_ASSETS", SEAWARD_FIXTURES}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("bench: 20 frames at 640x360: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" fps; per frame "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("drawing by pass"), std::string::npos) << r.out;
}

TEST_F(Program, TheBenchmarkModeTellsThePassesWhenAsked) {
    needDisplay();
    ProgramRun r = run({"--scene", "DesktopHarbour", "--bench-frames", "5", "--bench-passes",
                        "--size", "320x180", "--render-scale", "0.5"},
                       {{"SEAWARD_ASSETS", SEAWARD_FIXTURES}});
    ASSERT_EQ(r.status, 0) << r.err;
    // Every pass of the frame in the order drawn, the stretch of the scaled scene too.
    size_t at = r.out.find("; drawing by pass: upload ");
    ASSERT_NE(at, std::string::npos) << r.out;
    for (const char* pass : {" + wakes ", " + clear ", " + meshes ", " + water ", " + sky ",
                             " + transparent ", " + particles ", " + stretch ", " + ui "}) {
        at = r.out.find(pass, at);
        ASSERT_NE(at, std::string::npos) << pass << " in " << r.out;
    }
    EXPECT_NE(r.out.find(" ms\n", at), std::string::npos) << r.out;
}

TEST_F(Program, WithoutASoundDeviceItPlaysOnSilentlyAfterOneLine) {
    needDisplay();
    // A driver list the sound library has none of: no device can open.
    ProgramRun r = run({"--scene", "Loading", "--frames", "3", "--size", "320x200"},
                       {{"ALSOFT_DRIVERS", "no-such-driver"}});
    ASSERT_EQ(r.status, 0) << r.err;
    // A warning for the player: on the error stream, which the window always prints.
    EXPECT_NE(r.err.find("sound: no sound device, playing silently\n"), std::string::npos) << r.err;
    // Only the device's absence counts here (clips the build has not made have their own lines).
    size_t lines = 0;
    for (size_t at = r.err.find("sound device"); at != std::string::npos;
         at = r.err.find("sound device", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << r.err;
    EXPECT_EQ(r.out.find("sound device"), std::string::npos) << r.out;
}

// In the window the console carries what a player should see; the game's diagnostic lines (the
// camera's, the boat controller's speed) wait for --verbose.
TEST_F(Program, TheWindowKeepsItsDiagnosticsForVerbose) {
    needDisplay();
    const fs::path input = dir / "drive.input";
    std::ofstream(input) << "0.3 press HUD/MissionPanel/Box/StartButton\n"
                            "0.5 key w down\n";
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose ? "verbose" : "quiet");
        std::vector<std::string> args = {"--scene", "Level1",  "--seconds", "2.5",
                                         "--size",  "320x200", "--input",   input.string()};
        if (verbose)
            args.push_back("--verbose");
        ProgramRun r = run(args, {{"ALSOFT_DRIVERS", "no-such-driver"}});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("sound: no sound device, playing silently\n"), std::string::npos)
            << r.err;
        for (const char* diagnostic : {"CameraIn", "m_FinalSpeed"}) {
            EXPECT_EQ(r.out.find(diagnostic) != std::string::npos, verbose) << diagnostic << "\n"
                                                                            << r.out;
            EXPECT_EQ(r.err.find(diagnostic), std::string::npos) << r.err;
        }
    }
}

// A script at the window runs on real seconds, which a pause does not hold: it pauses the level
// from its HUD and resumes it two seconds later, at the game time the pause stopped.
TEST_F(Program, AScriptResumesThePausedGame) {
    needDisplay();
    const fs::path input = dir / "pause.input";
    std::ofstream(input) << "0.5 press HUD/MissionPanel/Box/StartButton\n"
                            "1.0 press HUD/InGameUI/PauseButton\n"
                            "3.0 press HUD/PausePanel/Box/ResumeButton\n";
    ProgramRun r = run({"--scene", "Level1", "--seconds", "4", "--trace", "--size", "320x200",
                        "--input", input.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const size_t paused = r.out.find(" music-stop Sea\n");
    ASSERT_NE(paused, std::string::npos) << r.out;
    const size_t line = r.out.rfind('\n', paused) + 1;
    const std::string stamp = r.out.substr(line, paused - line);
    EXPECT_NE(r.out.find(stamp + " music-start Sea\n", paused), std::string::npos) << r.out;
}

TEST_F(Program, StopsWithAClearMessageWhereItCannotRun) {
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        int status;
        const char* says;
    };
    const std::vector<Case> cases = {
        // No display server at that address.
        {{"--frames", "1"}, {{"DISPLAY", ":65000"}, {"SDL_VIDEODRIVER", "x11"}}, 4, "no display"},
        {{"--size", "12x12"}, {}, 2, "--size needs a width and height"},
        {{"--headless", "--screenshot", "x.png"}, {}, 2, "--screenshot needs the window"},
    };
    for (const Case& c : cases) {
        ProgramRun r = run(c.args, c.env);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace sw::test
