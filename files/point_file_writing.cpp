#include "files/point_file.h"

#include "diagram/domain_kinds.h"
#include "files/part_file.h"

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
  if (domain.kind != Domain::square)  // every digit of the height, as it was set
    out += std::snprintf(out, 64, "# domain %s 1 %.17g\n",
                         std::string(domain_kind(domain.kind).name).c_str(), domain.height);
  for (auto v = diagram.finite_vertices_begin(); v != diagram.finite_vertices_end(); ++v) {
    if (std::size_t(block.data() + block.size() - out) < longest_line) {
      file.write(block.data(), std::size_t(out - block.data()));
      out = block.data();
      if (progress)
        progress->advance(std::exchange(since_told, 0));
    }
    ++since_told;
    out = write_coordinate(out, v->point().x());
    *out++ = ',';
    out = write_coordinate(out, v->point().y());
    *out++ = '\n';
  }
  file.write(block.data(), std::size_t(out - block.data()));
  file.commit();
  if (progress)
    progress->advance(since_told);
}
