#ifndef PLENKO_COMMAND_LINE_NUMBER_CHECKS_H
#define PLENKO_COMMAND_LINE_NUMBER_CHECKS_H

#include <CLI/CLI.hpp>

#include <cstdint>

// Checks of a number's text before it is converted, each failing with what
// is allowed in words a person reads; CLI11 puts the option's name before
// it: `--steps: "-1" is not a whole number from 0 to 1000000000`.

// Decimal digits only, so that neither a sign nor a fraction slips through
// a conversion that would wrap it or cut it.
CLI::Validator whole_number(std::uint64_t least, std::uint64_t most);

// A finite decimal number with least <= value <= most.
CLI::Validator number_from(double least, double most);

// A finite decimal number with least <= value < bound.
CLI::Validator number_from_below(double least, double bound);

#endif
