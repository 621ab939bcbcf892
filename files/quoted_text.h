#ifndef PLENKO_FILES_QUOTED_TEXT_H
#define PLENKO_FILES_QUOTED_TEXT_H

#include <cstddef>
#include <string>
#include <string_view>

// Text from a file, quoted in a message so that it is safe on a terminal
// and short: bytes that are not printable ASCII show as \xNN, quotes and
// backslashes are escaped, and past `longest` bytes it is cut with "...".
std::string quoted(std::string_view text, std::size_t longest = 40);

#endif
