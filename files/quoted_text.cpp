/*
 * Escapes the text byte by byte, so a UTF-8 letter outside ASCII shows as several \x groups, and
 * the limit counts bytes of input, not of output.
 */
#include "files/quoted_text.h"

#include <cstdio>

std::string quoted(std::string_view text, std::size_t longest)
{
  std::string out = "\"";
  for (const char c : text.substr(0, longest)) {
    // Where char is signed, a byte above 0x7f would be negative and print as more than two digits.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte > 0x7e) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  if (text.size() > longest)
    out += "...";
  return out + "\"";
}
