#ifndef PLENKO_FILES_GEOJSON_OUTLINE_H
#define PLENKO_FILES_GEOJSON_OUTLINE_H

#include "files/file_error.h"
#include "files/outline_in_file.h"

#include <string>

// The polygons of a GeoJSON text (RFC 7946): a Polygon, a MultiPolygon or
// a GeometryCollection of them, alone or as the geometry of a Feature or
// of the Features of a FeatureCollection, all united as the polygons of
// one outline. Rings may turn either way; a position's altitude is
// dropped, empty polygons and Features without a geometry are skipped.
// Throws File_error naming `path` and, for bad syntax, the line and
// column, or else the member at fault: "features[2].geometry: a LineString
// is not a polygon".
Outline_in_file geojson_outline(const std::string& path, const std::string& text);

#endif
