/*
 * Turns an outline file into a polygon domain, and reports an outline rejected as invalid as a
 * File_error that starts with the path.
 */
#include "document/domain_file.h"

#include "files/outline_file.h"

#include <stdexcept>

Domain domain_in_file(const std::string& path)
{
  try {
    return Domain::polygon_of(read_outline(path));
  } catch (const std::invalid_argument& error) {
    throw File_error(path + ": " + error.what());
  }
}
