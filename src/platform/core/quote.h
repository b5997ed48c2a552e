// Quoting of untrusted text for one-line error messages: escapes control characters so a
// message stays on one line and cannot steer the terminal, and cuts long text short.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sw {

// The text in double quotes, with quotes, backslashes, control characters and bytes outside
// printable ASCII escaped (\n, \t, \r, \", \\, \xNN). Past `limit` bytes of the original text
// the rest is dropped and "..." follows the closing quote. Call it as sw::quoted: for a
// std::string argument, unqualified lookup also finds std::quoted.
std::string quoted(std::string_view text, std::size_t limit = 120);

}  // namespace sw
