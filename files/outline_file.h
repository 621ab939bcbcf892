#ifndef PLENKO_FILES_OUTLINE_FILE_H
#define PLENKO_FILES_OUTLINE_FILE_H

#include "diagram/outline.h"
#include "files/file_error.h"

#include <string>

// Domain files: GeoJSON (.geojson or .json) or well-known text (.wkt),
// told apart by their extension in any case.

// The file's outline, checked and tidied as a domain needs it. Throws
// File_error naming the file and, for a bad outline, the polygon, the
// ring and the place.
Outline read_outline(const std::string& path);

#endif
