#ifndef PLENKO_COMMAND_LINE_NAME_CHECKS_H
#define PLENKO_COMMAND_LINE_NAME_CHECKS_H

#include <CLI/CLI.hpp>

// Checks of a file's name, failing in words a person reads; CLI11 puts the
// option's name before them. A name is never empty, and "-" is a standard
// stream only where the use says so; a file named "-" is "./-".
enum class Name_use { input, output, output_or_standard_output };
CLI::Validator file_name(Name_use use);

#endif
