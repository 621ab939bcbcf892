#ifndef PLENKO_READOUT_TEXT_H
#define PLENKO_READOUT_TEXT_H

#include "document/seconds_since.h"

#include <cstddef>
#include <initializer_list>
#include <string>

// The string resource `id` with %1, %2, ... replaced by the arguments.
std::string format_resource(unsigned int id, std::initializer_list<std::string> arguments);

// A number with `digits` significant digits, as printf's %g writes it.
std::string significant(double value, int digits);
// n·E of n generators, to enough digits that one generator more or less
// shows: seven at least.
std::string energy_digits(double energy, std::size_t n);
// The shortest digits that read back as the same double.
std::string shortest_digits(double value);

#endif
