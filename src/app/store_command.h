// The `seaward store` sub-command: look at and change the settings store from the command line.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace sw::app {

// `args` are the words after "store":
//   dump [--store PATH]                        one line per key, sorted: "<key> int|float <value>"
//   set <key> int|float <value> [--store PATH]
//   reset [--store PATH]                       removes every key
// A key is 1 to 255 printable ASCII characters without spaces, so that every dump line reads one
// way. dump only reads the file, so it works on a store that may not be written. `--store PATH`
// may stand anywhere; without it the store's default path is used. The store's log lines go to
// `err`. Returns 0 on success, 1 when the store could not be read or saved, and 2 on bad usage
// (with a usage line on `err`).
int runStoreCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace sw::app
