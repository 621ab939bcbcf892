/*
 * Shapes CLI11's help text, wrapping each description to the width left beside the option column.
 * describe_values_with_options must run before the help is made, because it rewrites the type
 * names and descriptions that the formatter reads.
 */
#include "command_line/usage_formatter.h"

#include <sstream>

namespace {

// Breaks the text between words into lines of at most `width` characters.
std::string wrapped(const std::string& text, std::size_t width)
{
  std::istringstream words(text);
  std::string result, line;
  for (std::string word; words >> word;) {
    // The 1 is the joining space: at width 10, 4 characters and a word of 5 still fit. A word
    // longer than the width gets a line to itself, unbroken.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      result += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return result + line;
}

}  // namespace

// CLI11 puts an empty line before each group and another after it.
std::string Usage_formatter::make_help(const CLI::App* app, std::string name,
                                       CLI::AppFormatMode mode) const
{
  std::string help = CLI::Formatter::make_help(app, std::move(name), mode);
  // Searches again after each erased newline, so four in a row shrink to two.
  for (std::size_t at; (at = help.find("\n\n\n")) != std::string::npos;)
    help.erase(at, 1);
  return help;
}

std::string Usage_formatter::make_option_opts(const CLI::Option* option) const
{
  if (option->get_type_size() == 0 || option->get_positional())
    return "";
  const std::string value = option->get_type_name(), by_default = option->get_default_str();
  return (value.empty() ? "" : " " + value) + (by_default.empty() ? "" : "=" + by_default);
}

std::string Usage_formatter::make_option_desc(const CLI::Option* option) const
{
  return wrapped(option->get_description(), width - get_column_width());
}

void describe_values_with_options(CLI::App& app)
{
  for (CLI::Option* option : app.get_options()) {
    // CLI11 joins a check's description to the type name with a colon; without one there is
    // nothing to move.
    if (option->get_type_name().find(':') == std::string::npos)
      continue;
    CLI::Validator* check = option->get_validator();
    option->description(option->get_description() + "; " + check->get_description());
    check->description("");
  }
}
