#ifndef PLENKO_FILES_GEOJSON_GEOMETRY_H
#define PLENKO_FILES_GEOJSON_GEOMETRY_H

#include "diagram/outline.h"
#include "files/text_output.h"

#include <vector>

// GeoJSON geometries as RFC 7946 has them: every ring closed, shells
// counter-clockwise and holes clockwise (see written_ring.h).

// [x,y]
void write_geojson_position(Text_output& out, const Outline_point& p);

// A Polygon for one polygon, a MultiPolygon for more, null for none.
void write_geojson_geometry(Text_output& out, const std::vector<Outline_polygon>& polygons);

#endif
