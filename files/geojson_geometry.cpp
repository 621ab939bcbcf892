/*
 * Turns outline polygons into GeoJSON text, nesting one pair of brackets per level: geometry,
 * polygon, ring, position. The number of polygons picks the geometry type. The order and closing
 * of a ring's corners are left to for_each_written_corner, which is told whether the ring is a
 * shell or a hole.
 */
#include "files/geojson_geometry.h"

#include "files/written_ring.h"

namespace {

void write_ring(Text_output& out, const Outline_ring& ring, bool shell)
{
  out << '[';
  for_each_written_corner(ring, shell, [&](const Outline_point& p, bool first) {
    if (!first)
      out << ',';
    write_geojson_position(out, p);
  });
  out << ']';
}

void write_polygon(Text_output& out, const Outline_polygon& polygon)
{
  out << '[';
  // GeoJSON tells a shell from a hole by position alone, so the shell has to come first.
  write_ring(out, polygon.shell, true);
  for (const Outline_ring& hole : polygon.holes) {
    out << ',';
    write_ring(out, hole, false);
  }
  out << ']';
}

}  // namespace

void write_geojson_position(Text_output& out, const Outline_point& p)
{
  out << '[' << p.x << ',' << p.y << ']';
}

void write_geojson_geometry(Text_output& out, const std::vector<Outline_polygon>& polygons)
{
  // A Feature may have a null geometry, so a cell without pieces still gives a valid Feature.
  if (polygons.empty()) {
    out << "null";
  } else if (polygons.size() == 1) {
    out << R"({"type":"Polygon","coordinates":)";
    write_polygon(out, polygons[0]);
    out << '}';
  } else {
    out << R"({"type":"MultiPolygon","coordinates":[)";
    for (std::size_t i = 0; i < polygons.size(); ++i) {
      if (i > 0)
        out << ',';
      write_polygon(out, polygons[i]);
    }
    out << "]}";
  }
}
