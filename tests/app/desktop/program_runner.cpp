/*
 * Starts child processes with posix_spawn and collects how they end, for tests that need a display
 * server or a whole program run. A display's start reads the number Xvfb reports through a pipe,
 * and its destructor stops that server, so the object must outlive the runs that use its name. A
 * program run merges the environment, sends both output streams to temporary files, waits with a
 * time limit and then reads the files back. Both paths share one polling wait, whose -1 tells the
 * caller to kill the child and wait again.
 */
#include "program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace sw::test {

namespace {

// Empty PATH entries are skipped, and an unset PATH or no executable match gives an empty string.
std::string findInPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::filesystem::path candidate = std::filesystem::path(dir) / name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

// The pointers refer into `strings`, which must outlive the result and stay unchanged; the closing
// null is the end mark posix_spawn needs.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Waits for the process, up to `seconds`; -1 if it is still running then.
int waitFor(pid_t pid, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (done < 0 || std::chrono::steady_clock::now() > deadline)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

std::unique_ptr<VirtualDisplay> VirtualDisplay::start(int width, int height, std::string& why) {
    std::string xvfb = findInPath("Xvfb");
    if (xvfb.empty()) {
        why = "Xvfb is not installed";
        return nullptr;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe";
        return nullptr;
    }
    // Xvfb picks a free display number and writes it to the pipe once it is ready.
    std::vector<std::string> args = {
        xvfb,        "-displayfd", std::to_string(fds[1]),
        "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
        "-nolisten", "tcp",        "-noreset"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child keeps only the write end, under the same descriptor number that was passed after
    // -displayfd.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Owned from here on, so a later early return runs the destructor and stops a server that did
    // start.
    std::unique_ptr<VirtualDisplay> display(new VirtualDisplay());
    auto argv = pointers(args);
    int spawned =
        posix_spawn(&display->pid_, xvfb.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, an Xvfb that dies early ends the read at once instead of
    // using up the 15 seconds.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        // Keeps the destructor from signalling a process that was never started.
        display->pid_ = -1;
        why = "Xvfb did not start";
        return nullptr;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // The number may arrive in pieces, so the newline marks it complete; "3\n" becomes ":3".
    // Polling in 100 ms slices lets the deadline be checked.
    while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        if (poll(&p, 1, 100) > 0) {
            char buffer[16];
            ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            number.append(buffer, static_cast<size_t>(n));
        }
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        why = "Xvfb started but never offered a display";
        return nullptr;
    }
    display->name_ = ":" + number.substr(0, number.find('\n'));
    return display;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        if (waitFor(pid_, 5.0) < 0) {
            // The second wait reaps the killed process.
            kill(pid_, SIGKILL);
            waitFor(pid_, 5.0);
        }
    }
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env, double timeoutSeconds) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string key = entry.substr(0, entry.find('='));
        // Inherited entries that `env` names are dropped first, so no key appears twice; an empty
        // DISPLAY is then left out altogether.
        if (!env.count(key))
            environment.push_back(entry);
    }
    for (auto& [key, value] : env)
        if (!value.empty())
            environment.push_back(key + "=" + value);
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());

    // Process id and clock ticks keep runs at the same time in separate directories.
    auto dir = std::filesystem::temp_directory_path() /
               ("seaward-run-" + std::to_string(getpid()) + "-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    const std::string outFile = (dir / "out").string(), errFile = (dir / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files, unlike pipes, cannot fill up and block the child while the parent only waits.
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    ProgramRun run;
    pid_t pid = -1;
    auto args0 = pointers(argv);
    auto env0 = pointers(environment);
    // If the spawn fails, the status stays -1, the same as for a timeout.
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, args0.data(), env0.data()) == 0) {
        run.status = waitFor(pid, timeoutSeconds);
        if (run.status < 0) {
            kill(pid, SIGKILL);
            waitFor(pid, 5.0);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = slurp(outFile);
    run.err = slurp(errFile);
    std::filesystem::remove_all(dir);
    return run;
}

}  // namespace sw::test
