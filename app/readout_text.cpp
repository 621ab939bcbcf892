/*
 * Builds display text from string resources and numbers; each function returns a new string and
 * keeps no state, and energy_digits only picks the precision for significant.
 */
#include "app/readout_text.h"

#include "app/platform/resources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

std::string format_resource(unsigned int id, std::initializer_list<std::string> arguments)
{
  std::string text = LoadString(id);
  int number = 1;
  for (const std::string& argument : arguments) {
    const std::string marker = "%" + std::to_string(number++);
    // The search resumes after the inserted text, so an argument that contains its own marker
    // cannot loop for ever.
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + argument.size()))
      text.replace(at, marker.size(), argument);
  }
  return text;
}

std::string significant(double value, int digits)
{
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

std::string energy_digits(double energy, std::size_t n)
{
  // The logarithm of 0 has no int value, hence the test. A million generators give 6, so 8 digits;
  // a thousand give 3, so the floor of 7 holds.
  const int digits_of_n = n > 0 ? int(std::ceil(std::log10(double(n)))) : 0;
  return significant(energy, std::max(7, digits_of_n + 2));
}

std::string shortest_digits(double value)
{
  char digits[32];
  // to_chars writes no terminating null, so its end pointer bounds the string.
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}
