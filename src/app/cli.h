// The seaward command line: the game, the headless runner and the store commands.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sw::app {

int runCli(int argc, char** argv);
// The same, with the words after the program name and explicit streams (for tests).
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sw::app
