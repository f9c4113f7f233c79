// Text from files and arguments made safe to print on a terminal: control
// characters are shown escaped ("\n", "\t", "\x1b", "\u009b") instead of being
// sent to it, so that a value can neither break a line nor drive the screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sim {

// `text` with every C0 and C1 control character and DEL escaped; backslashes
// and everything else are kept.
std::string printable(std::string_view text);

// `text` between double quotes, printable, cut to its first `limit`
// characters (an ellipsis shows the cut): what a message echoes of input.
std::string quoted(std::string_view text, std::size_t limit = 64);

}  // namespace sim
