/*
 * Writes an outline to a file as GeoJSON or well-known text, or returns the latter as a string.
 * The well-known text writers are templates over their output, so save_outline runs them on a
 * Text_output and outline_wkt on a Text_in_memory, and both follow the same layout. Each level
 * writes its own parentheses and puts the separators between its parts.
 */
#include "files/outline_file.h"

#include "files/geojson_geometry.h"
#include "files/outline_format.h"
#include "files/text_output.h"
#include "files/written_ring.h"

namespace {

// Well-known text gathered in memory, its numbers as Text_output writes them.
class Text_in_memory {
public:
  Text_in_memory& operator<<(std::string_view more)
  {
    text.append(more);
    return *this;
  }
  // Without this overload a char would convert to double, and '(' would come out as the number 40.
  Text_in_memory& operator<<(char c) { return *this << std::string_view(&c, 1); }
  Text_in_memory& operator<<(double number)
  {
    append_shortest(text, number);
    return *this;
  }

  std::string text;
};

// (x y, x y, ...)
template <class Output>
void write_wkt_ring(Output& out, const Outline_ring& ring, bool shell)
{
  out << '(';
  for_each_written_corner(ring, shell, [&](const Outline_point& p, bool first) {
    // A closed triangle reads "(0 0, 1 0, 0 1, 0 0)": a space within a corner, a comma between
    // corners.
    out << (first ? "" : ", ") << p.x << ' ' << p.y;
  });
  out << ')';
}

// ((shell), (hole), ...)
template <class Output>
void write_wkt_polygon(Output& out, const Outline_polygon& polygon)
{
  out << '(';
  write_wkt_ring(out, polygon.shell, true);
  for (const Outline_ring& hole : polygon.holes) {
    out << ", ";
    write_wkt_ring(out, hole, false);
  }
  out << ')';
}

template <class Output>
void write_wkt(Output& out, const Outline& outline)
{
  if (outline.polygons.size() == 1) {
    out << "POLYGON ";
    write_wkt_polygon(out, outline.polygons[0]);
  } else {
    // save_outline turns an empty outline away beforehand; through outline_wkt one gives
    // "MULTIPOLYGON ()".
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
  // The name is judged before the output is opened, so a wrong extension throws without a file
  // being started.
  const Outline_format format = outline_format_of(path);
  if (outline.empty())  // neither format has an empty domain that reads back as one
    throw File_error(path + ": cannot be saved: the outline holds no polygon");
  Text_output out(path);
  if (format == Outline_format::geojson)
    write_geojson_geometry(out, outline.polygons);
  else
    write_wkt(out, outline);
  // The line end belongs to the file alone; outline_wkt returns its text without one.
  out << '\n';
  out.commit();
}

std::string outline_wkt(const Outline& outline)
{
  Text_in_memory out;
  write_wkt(out, outline);
  // Moved because `text` is a member of the local, which a plain return would copy.
  return std::move(out.text);
}
