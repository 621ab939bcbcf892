/*
 * Builds the CLI11 check for a file option; the lambda holds its own copy of `use`, since it runs
 * after file_name has returned.
 */
#include "command_line/name_checks.h"

#include "command_line/run_options.h"

CLI::Validator file_name(Name_use use)
{
  return CLI::Validator(
      [use](std::string& name) -> std::string {
        if (name.empty())
          return "\"\" names no file";
        if (!names_standard_output(name) || use == Name_use::output_or_standard_output)
          return "";
        // Only a bare "-" gets here.
        return use == Name_use::input ? "\"-\" is not read as standard input; ./- names a file called -"
                                      : "\"-\" is standard output only for --log; ./- names a file called -";
      },
      "");
}
