#ifndef PLENKO_ORIGIN_TEXT_H
#define PLENKO_ORIGIN_TEXT_H

#include "document/generators_origin.h"

#include <string>

// What the status bar says of where the generators came from: "seed 7, 3rd
// seeding", or the file's name with the repeated points it merged; nothing
// for a grid, whose side the count's pane gives, or for none.
std::string origin_text(const Generators_origin& origin);

// "1st", "2nd", "3rd", "4th", "11th", "21st".
std::string ordinal_number(unsigned int n);

#endif
