#ifndef PLENKO_FILES_OUTLINE_FILE_H
#define PLENKO_FILES_OUTLINE_FILE_H

#include "diagram/outline.h"
#include "files/file_error.h"

#include <string>

// Domain files: GeoJSON (.geojson or .json) or well-known text (.wkt),
// told apart by their extension in any case (outline_format.h).

// The file's outline, checked and tidied as a domain needs it. Throws
// File_error naming the file and, for a bad outline, the polygon, the
// ring and the place.
Outline read_outline(const std::string& path);

// The outline as a GeoJSON Polygon or MultiPolygon geometry, or as a
// well-known text POLYGON or MULTIPOLYGON as shapely prints it, its rings
// closed, shells counter-clockwise and holes clockwise, its numbers read
// back as the same doubles. The file appears under `path` only once
// complete. Throws File_error naming it, also for an empty outline.
void save_outline(const Outline& outline, const std::string& path);

// The outline as save_outline writes it to a .wkt file, on one line.
std::string outline_wkt(const Outline& outline);

#endif
