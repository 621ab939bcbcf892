#ifndef PLENKO_COMMAND_LINE_USAGE_FORMATTER_H
#define PLENKO_COMMAND_LINE_USAGE_FORMATTER_H

#include <CLI/CLI.hpp>

#include <string>

// The usage as a person reads it: each option with the name of its value
// and its default, then what it does, wrapped to the width of a terminal.
// The groups of the usage and the errors say what CLI11's own lists of the
// options each one needs and excludes would.
class Usage_formatter : public CLI::Formatter {
public:
  static constexpr std::size_t width = 80;

  std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override;
  std::string make_option_opts(const CLI::Option* option) const override;
  std::string make_option_desc(const CLI::Option* option) const override;
};

// Each check's description of what a value may be moves from the name of
// the value, where CLI11 puts it and its errors show it ("--steps: 1
// required K:a whole number from 0 to 1000000000 missing"), to the end of
// what the option does, where the usage shows it. Every option here has
// one check at most.
void describe_values_with_options(CLI::App& app);

#endif
