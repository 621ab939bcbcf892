/*
 * Gathers output in a string and passes it to the part file once it has grown to block_size or
 * more. Numbers are made into text first and then go the same way. commit() must come last, as it
 * writes what the block still holds.
 */
#include "files/text_output.h"

#include <charconv>
#include <cmath>

Text_output& Text_output::operator<<(std::string_view text)
{
  block.append(text);
  if (block.size() >= block_size) {
    file.write(block.data(), block.size());
    block.clear();
  }
  return *this;
}

void append_shortest(std::string& text, double number)
{
  char digits[32];
  const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  text.append(digits, std::size_t(end - digits));
}

Text_output& Text_output::operator<<(double number)
{
  // Tested before anything is appended, since to_chars would write "inf" or "nan".
  if (!std::isfinite(number))
    throw File_error(path + ": cannot be saved: a number in it is not finite");
  append_shortest(block, number);
  return *this << std::string_view();  // writes the block once it is full
}

Text_output& Text_output::operator<<(std::size_t count)
{
  char text[24];
  const char* const end = std::to_chars(text, text + sizeof text, count).ptr;
  return *this << std::string_view(text, std::size_t(end - text));
}

void Text_output::commit()
{
  file.write(block.data(), block.size());
  block.clear();
  file.commit();
}
