#ifndef PLENKO_FILES_OUTLINE_FORMAT_H
#define PLENKO_FILES_OUTLINE_FORMAT_H

#include "files/file_error.h"

#include <string>

// A domain file is GeoJSON when named .geojson or .json, well-known text
// when named .wkt, in any case; any other name throws File_error.
enum class Outline_format { geojson, wkt };

Outline_format outline_format_of(const std::string& path);

#endif
