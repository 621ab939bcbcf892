/*
 * Joins names into a list for messages, and builds the CLI11 validator that replaces a name by its
 * number, as text.
 */
#include "command_line/choice_checks.h"

#include "files/lower_case.h"

#include <algorithm>

std::string joined(const std::vector<std::string>& names, const std::string& between)
{
  std::string text;
  for (const std::string& name : names)
    text += (text.empty() ? "" : between) + name;
  return text;
}

CLI::Validator one_of(const std::vector<std::string>& names, const std::vector<long long>& numbers)
{
  // The lists are copied, as the validator outlives the call. Only the typed text is lowered, so
  // `names` must be in lower case.
  return CLI::Validator(
      [names, numbers](std::string& text) -> std::string {
        const auto found = std::find(names.begin(), names.end(), lower_case(text));
        if (found == names.end())
          return "\"" + text + "\" is not one of " + joined(names, ", ");
        text = std::to_string(numbers[std::size_t(found - names.begin())]);
        return "";
      },
      "");
}
