#include "files/outline_file.h"

#include "files/geojson_geometry.h"
#include "files/outline_format.h"
#include "files/text_output.h"
#include "files/written_ring.h"

namespace {

// (x y, x y, ...)
void write_wkt_ring(Text_output& out, const Outline_ring& ring, bool shell)
{
  out << '(';
  for_each_written_corner(ring, shell, [&](const Outline_point& p, bool first) {
    out << (first ? "" : ", ") << p.x << ' ' << p.y;
  });
  out << ')';
}

// ((shell), (hole), ...)
void write_wkt_polygon(Text_output& out, const Outline_polygon& polygon)
{
  out << '(';
  write_wkt_ring(out, polygon.shell, true);
  for (const Outline_ring& hole : polygon.holes) {
    out << ", ";
    write_wkt_ring(out, hole, false);
  }
  out << ')';
}

void write_wkt(Text_output& out, const Outline& outline)
{
  if (outline.polygons.size() == 1) {
    out << "POLYGON ";
    write_wkt_polygon(out, outline.polygons[0]);
  } else {
    out << "MULTIPOLYGON (";
    for (std::size_t i = 0; i < outline.polygons.size(); ++i) {
      out << (i == 0 ? "" : ", ");
      write_wkt_polygon(out, outline.polygons[i]);
    }
    out << ')';
  }
}

}  // namespace

void save_outline(const Outline& outline, const std::string& path)
{
  const Outline_format format = outline_format_of(path);
  if (outline.empty())  // neither format has an empty domain that reads back as one
    throw File_error(path + ": cannot be saved: the outline holds no polygon");
  Text_output out(path);
  if (format == Outline_format::geojson)
    write_geojson_geometry(out, outline.polygons);
  else
    write_wkt(out, outline);
  out << '\n';
  out.commit();
}
