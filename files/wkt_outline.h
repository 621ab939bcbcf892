#ifndef PLENKO_FILES_WKT_OUTLINE_H
#define PLENKO_FILES_WKT_OUTLINE_H

#include "files/file_error.h"
#include "files/outline_in_file.h"

#include <string>

// The polygons of a well-known text, as shapely and PostGIS print it: a
// POLYGON or a MULTIPOLYGON, either of them EMPTY, with keywords in any
// case and an optional SRID=4326; in front. Z and M coordinates, declared
// ("POLYGON Z ((0 0 5, ...))") or not, are read and dropped: a domain is
// flat. Throws File_error naming `path`, the line and the column.
Outline_in_file wkt_outline(const std::string& path, const std::string& text);

#endif
