// The run's log printer and the settings store: what the store said while it was opened, before
// anyone listened, is printed first; the store's lines go where the window or the headless run
// wants them; and the last save's failure is printed before the printer stops.
#include "app/session.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"

namespace sw::app {
namespace {

class StoreLines : public ::testing::Test {
protected:
    StoreLines() {
        std::filesystem::create_directories(dir_);
        std::ofstream(path_, std::ios::binary) << "not a store" << std::string(4096, 'x');
    }
    ~StoreLines() override { std::filesystem::remove_all(dir_); }

    // An engine on a store file that opening found damaged and moved aside.
    std::unique_ptr<Engine> engineOnDamagedStore() {
        EngineOptions options;
        options.store = SettingsStore::openFile(path_);
        return std::make_unique<Engine>(std::move(options));
    }

    std::filesystem::path dir_ =
        std::filesystem::temp_directory_path() / ("seaward-session-" + std::to_string(getpid()));
    std::filesystem::path path_ = dir_ / "store.db";
};

TEST_F(StoreLines, OpeningLinesComeFirstAndStoreLinesGoWhereTheRunWantsThem) {
    struct Case {
        const char* name;
        bool trace;
        bool ownStream;  // the window's: the store's lines on the error stream
        std::string out;
        std::string storeOut;
    };
    // "{opened}" stands for the line the store wrote while it was opened.
    const std::string later = "settings store: later";
    const std::vector<Case> cases = {
        {"headless", false, false, "{opened}\nhello\n" + later + "\n", ""},
        {"headless trace", true, false,
         "t=0.000 log {opened}\nt=0.000 log hello\nt=0.000 log " + later + "\n", ""},
        {"window", false, true, "hello\n", "{opened}\n" + later + "\n"},
        {"window trace", true, true,
         "t=0.000 log {opened}\nt=0.000 log hello\nt=0.000 log " + later + "\n",
         "{opened}\n" + later + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(path_, std::ios::binary) << "not a store" << std::string(4096, 'x');
        auto engine = engineOnDamagedStore();
        ASSERT_EQ(engine->store().openingLog().size(), 1u);
        const std::string opened = engine->store().openingLog()[0];
        EXPECT_NE(opened.find(path_.string() + " is damaged"), std::string::npos) << opened;

        std::ostringstream out, storeOut;
        {
            LogPrinter printer(*engine, out, c.trace, c.ownStream ? &storeOut : nullptr);
            Log::line("hello");
            Log::line(later);
        }
        auto expand = [&opened](std::string text) {
            for (std::size_t at; (at = text.find("{opened}")) != std::string::npos;)
                text.replace(at, 8, opened);
            return text;
        };
        EXPECT_EQ(out.str(), expand(c.out));
        EXPECT_EQ(storeOut.str(), expand(c.storeOut));
    }
}

// The window without --verbose prints only what the player should see: warnings (a scene that
// cannot load among them) and the store's lines, on their own stream; a trace and a headless run
// print everything as before.
TEST(LogSeverity, DiagnosticsWaitForVerboseAndWarningsAlwaysShow) {
    struct Case {
        const char* name;
        bool trace;
        bool window;
        bool diagnostics;
        std::string out;
        std::string playerOut;
    };
    const std::string refused =
        "Scene load refused: NoSuchScene: the build has no scene named "
        "\"NoSuchScene\"";
    const std::string lines = "hello\nsound: no sound device\n" + refused + "\n";
    const std::vector<Case> cases = {
        {"headless", false, false, true, lines, ""},
        {"window verbose", false, true, true, "hello\n",
         "sound: no sound device\n" + refused + "\n"},
        {"window quiet", false, true, false, "", "sound: no sound device\n" + refused + "\n"},
        {"window quiet trace", true, true, false,
         "t=0.000 log hello\nt=0.000 log sound: no sound device\nt=0.000 load NoSuchScene\n"
         "t=0.000 log " +
             refused + "\n",
         "sound: no sound device\n" + refused + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        std::ostringstream out, playerOut;
        {
            LogPrinter printer(engine, out, c.trace, c.window ? &playerOut : nullptr,
                               c.diagnostics);
            Log::line("hello");
            Log::warning("sound: no sound device");
            EXPECT_FALSE(engine.scenes().loadScene("NoSuchScene"));
        }
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(playerOut.str(), c.playerOut);
    }
}

TEST_F(StoreLines, TheLastSaveIsMadeAndItsFailurePrintedBeforeThePrinterStops) {
    auto engine = engineOnDamagedStore();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    std::ostringstream out;
    {
        LogPrinter printer(*engine, out, false);
        engine->store().setInt("TotalCoins", 1200);
        out.str("");
    }
    EXPECT_EQ(out.str(), "settings store: cannot save to " + path_.string() +
                             " (another program holds a lock on the settings file); the changes "
                             "since the last save are lost\n");

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    { LogPrinter printer(*engine, out, false); }
    EXPECT_EQ(SettingsStore::openFile(path_)->getInt("TotalCoins"), 1200);
}

}  // namespace
}  // namespace sw::app
