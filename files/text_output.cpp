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

Text_output& Text_output::operator<<(double number)
{
  if (!std::isfinite(number))
    throw File_error(path + ": cannot be saved: a number in it is not finite");
  char text[32];
  const char* const end = std::to_chars(text, text + sizeof text, number).ptr;
  return *this << std::string_view(text, std::size_t(end - text));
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
