#ifndef PLENKO_FILES_OUTLINE_IN_FILE_H
#define PLENKO_FILES_OUTLINE_IN_FILE_H

#include "diagram/outline.h"

#include <string>
#include <vector>

// An outline as a file gave it, before its checks, with where each of its
// polygons is in the file, so that a complaint about polygon k can point
// there: "is at features[3].geometry" or "begins at line 2, column 14".
struct Outline_in_file {
  Outline outline;
  std::vector<std::string> places;
};

#endif
