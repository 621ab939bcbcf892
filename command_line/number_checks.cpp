/*
 * Builds CLI11 validators that parse an option's text and return an empty string to accept it or a
 * message to refuse it. The integer check does its own parsing; the two floating-point checks
 * share one template and differ in the range test and wording they hand it.
 */
#include "command_line/number_checks.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// The shortest digits of `value`, so 1e-12 is not written 1.000000e-12.
std::string shortest(double value)
{
  // The longest shortest form, such as -2.2250738585072014e-308, takes 24 characters, so the
  // conversion cannot run out of room.
  char digits[32];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

bool read_finite(const std::string& text, double& value)
{
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars also reads inf and nan, and stops without error at the x of 1.5x.
  return !text.empty() && stop == end && error == std::errc() && std::isfinite(value);
}

std::string not_a(const std::string& text, const std::string& allowed)
{
  return "\"" + text + "\" is not " + allowed;
}

}  // namespace

CLI::Validator whole_number(std::uint64_t least, std::uint64_t most)
{
  const std::string allowed =
      "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
  return CLI::Validator(
      [=](std::string& text) {
        std::uint64_t value = 0;
        const char* const end = text.data() + text.size();
        const bool digits_only = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
        // 18446744073709551616 overflows and leaves value at 0, which the range test alone would
        // accept when least is 0.
        if (!digits_only || std::from_chars(text.data(), end, value).ec != std::errc() ||
            value < least || value > most)
          return not_a(text, allowed);
        return std::string();
      },
      allowed);
}

namespace {

template <class Within>
CLI::Validator number_within(const std::string& allowed, Within within)
{
  // Captured by copy, since the validator outlives this call and its arguments.
  return CLI::Validator(
      [=](std::string& text) {
        double value = 0;
        if (!read_finite(text, value) || !within(value))
          return not_a(text, allowed);
        return std::string();
      },
      allowed);
}

}  // namespace

CLI::Validator number_from(double least, double most)
{
  return number_within("a number from " + shortest(least) + " to " + shortest(most),
                       [=](double value) { return value >= least && value <= most; });
}

CLI::Validator number_from_below(double least, double bound)
{
  return number_within("a number from " + shortest(least) + " up to, not including, " +
                           shortest(bound),
                       [=](double value) { return value >= least && value < bound; });
}
