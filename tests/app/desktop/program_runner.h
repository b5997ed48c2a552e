// Running the seaward program from a test: a virtual X display (Xvfb) started for the test, and the
// program run with extra environment variables and a time limit, its output captured.
#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sw::test {

class VirtualDisplay {
public:
    // Starts Xvfb on a free display number; null, with `why`, when it cannot be started.
    static std::unique_ptr<VirtualDisplay> start(int width, int height, std::string& why);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& name() const { return name_; }  // for DISPLAY, e.g. ":3"

private:
    VirtualDisplay() = default;
    pid_t pid_ = -1;
    std::string name_;
};

struct ProgramRun {
    int status = -1;  // the exit status; -1 when it did not exit by itself in time
    std::string out;
    std::string err;
};

// Runs `program` with `args`, the environment plus `env` (an empty value removes the variable),
// killed after `timeoutSeconds`.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::map<std::string, std::string>& env, double timeoutSeconds);

}  // namespace sw::test
