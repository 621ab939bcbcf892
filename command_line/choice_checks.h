#ifndef PLENKO_COMMAND_LINE_CHOICE_CHECKS_H
#define PLENKO_COMMAND_LINE_CHOICE_CHECKS_H

#include <CLI/CLI.hpp>

#include <string>
#include <utility>
#include <vector>

// An option whose value is one of a few names, in any case, each naming a
// value of an enumeration. Its value's name in the usage lists the names
// ("square|periodic"), and a name that is none of them fails with the names
// alone: `--domain: "torus" is not one of square, periodic`. No number
// passes for a name.
template <class Value>
using Choices = std::vector<std::pair<std::string, Value>>;

// Finds the text among `names` and turns it into the number at the same
// place in `numbers`, which CLI11 then converts to the enumeration.
CLI::Validator one_of(const std::vector<std::string>& names, const std::vector<long long>& numbers);

std::string joined(const std::vector<std::string>& names, const std::string& between);

template <class Value>
CLI::Option* taking_one_of(CLI::Option* option, const Choices<Value>& choices)
{
  std::vector<std::string> names;
  std::vector<long long> numbers;
  for (const auto& [name, value] : choices) {
    names.push_back(name);
    numbers.push_back(static_cast<long long>(value));
  }
  return option->type_name(joined(names, "|"))->transform(one_of(names, numbers));
}

#endif
