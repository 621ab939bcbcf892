#ifndef PLENKO_PYTHON_RUN_ARGUMENTS_H
#define PLENKO_PYTHON_RUN_ARGUMENTS_H

#include "diagram/run_description.h"

#include <pybind11/pybind11.h>

#include <optional>
#include <string>

// The keyword arguments a script describes its run with, read into the run
// description that the window and the batch mode share. Unknown names and
// values out of range raise ValueError; what this build cannot run yet
// raises NotImplementedError, so a script learns it before any work starts.

Run_description run_with_domain(const std::string& domain, std::optional<double> height,
                                const pybind11::object& density);

// `method` and `stop` as the script spells them: "lloyd", "overrelaxed",
// "quasi-newton"; "gradient", "largest-displacement". Empty leaves the
// description's own.
void set_relaxation(Run_description& run, const std::string& method, const std::string& stop,
                    std::optional<double> omega, std::optional<unsigned int> memory);

void require_support(const Run_description& run);

std::string domain_name(const Domain& domain);

#endif
