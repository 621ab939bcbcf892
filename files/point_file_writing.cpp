#include "files/point_file.h"

#include "diagram/domain_kinds.h"
#include "files/outline_file.h"
#include "files/part_file.h"
#include "files/user_coordinates.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <utility>

namespace {

// As printf's "%.9g" writes it: nine significant digits tell every float
// apart from its neighbours.
char* write_coordinate(char* out, float value)
{
  return std::to_chars(out, out + 32, value, std::chars_format::general, 9).ptr;
}

// The comment lines that name the domain, none for the unit square: a
// rectangle by its height, written with every digit it was set with, a
// polygon by its outline, so that the file stands alone.
std::string domain_lines(const Domain& domain)
{
  if (domain.kind == Domain::square)
    return {};
  std::string lines = "# domain " + std::string(domain_kind(domain.kind).name);
  if (domain.region)
    return lines + "\n# " + outline_wkt(domain.region->outline()) + "\n";
  char height[32];
  std::snprintf(height, sizeof height, " 1 %.17g\n", domain.height);
  return lines + height;
}

// A point of a polygon's file in the user's coordinates, each the shortest
// text that reads back as the same double, which maps back to the float.
char* write_point(char* out, const Domain& domain, float x, float y)
{
  if (!domain.region) {
    out = write_coordinate(out, x);
    *out++ = ',';
    return write_coordinate(out, y);
  }
  const Outline_point p = user_point(domain, x, y);
  out = std::to_chars(out, out + 32, p.x).ptr;
  *out++ = ',';
  return std::to_chars(out, out + 32, p.y).ptr;
}

}  // namespace

void save_points(const Diagram& diagram, const std::string& path, Work_progress* progress)
{
  Part_file file(path);
  if (progress)
    progress->start(diagram.number_of_vertices());
  std::size_t since_told = 0;
  std::vector<char> block(1 << 20);
  const std::size_t longest_line = 2 * 32 + 2;
  char* out = block.data();
  const Domain& domain = diagram.domain();
  const std::string header = domain_lines(domain);
  file.write(header.data(), header.size());
  for (auto v = diagram.finite_vertices_begin(); v != diagram.finite_vertices_end(); ++v) {
    if (std::size_t(block.data() + block.size() - out) < longest_line) {
      file.write(block.data(), std::size_t(out - block.data()));
      out = block.data();
      if (progress)
        progress->advance(std::exchange(since_told, 0));
    }
    ++since_told;
    out = write_point(out, domain, v->point().x(), v->point().y());
    *out++ = '\n';
  }
  file.write(block.data(), std::size_t(out - block.data()));
  file.commit();
  if (progress)
    progress->advance(since_told);
}
