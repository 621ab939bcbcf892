/*
 * Sorts the generators into grid cells by counting, so that the entries of one cell lie together
 * and start gives their range. The constructor and the queries place points through the same
 * cell_x and cell_y, which keeps them in agreement. A box becomes a range of cells, widened by how
 * far its cells are from an occupied one.
 */
#include "render/vertex_grid.h"

#include <algorithm>
#include <cmath>

// The members must stay declared as height, columns, rows, since each is computed from those
// before it: 200 generators at height 0.5 give 14 columns and 7 rows.
Vertex_grid::Vertex_grid(const Diagram& d)
    : height(d.domain().height),
      columns(std::max(1, int(std::sqrt(d.number_of_vertices() / (2.0 * height))))),
      rows(std::max(1, int(std::ceil(height * columns))))
{
  start.assign(std::size_t(columns) * rows + 1, 0);
  std::vector<int> cell_of;
  cell_of.reserve(d.number_of_vertices());
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v) {
    cell_of.push_back(cell_y(v->point().y()) * columns + cell_x(v->point().x()));
    // Counts go one slot late so that the running sum leaves start[c] at the first entry of cell
    // c.
    ++start[cell_of.back() + 1];
  }
  for (std::size_t c = 1; c < start.size(); ++c)
    start[c] += start[c - 1];
  std::vector<std::size_t> next(start.begin(), start.end() - 1);
  entries.resize(cell_of.size());
  std::size_t index = 0;
  for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v, ++index)
    entries[next[cell_of[index]]++] = {v, index};
}

int Vertex_grid::cell_x(double x) const
{
  // The inner clamp keeps far-off coordinates within the range of int before the conversion; the
  // outer one moves outside points to the border cells.
  return std::clamp(int(std::floor(std::clamp(x, -1.0, 2.0) * columns)), 0, columns - 1);
}

int Vertex_grid::cell_y(double y) const
{
  return std::clamp(int(std::floor(std::clamp(y, -height, 2 * height) * columns)), 0, rows - 1);
}

bool Vertex_grid::occupied(int cx, int cy) const
{
  if (cx < 0 || cy < 0 || cx >= columns || cy >= rows)
    return false;
  return start[cy * columns + cx + 1] > start[cy * columns + cx];
}

// How many rings of cells around (cx, cy) hold the nearest occupied cell;
// the whole grid when none is.
int Vertex_grid::rings_to_occupied(int cx, int cy) const
{
  const int across = std::max(columns, rows);
  for (int r = 0; r < across; ++r) {
    for (int k = -r; k <= r; ++k) {
      if (occupied(cx + k, cy - r) || occupied(cx + k, cy + r) || occupied(cx - r, cy + k) ||
          occupied(cx + r, cy + k))
        return r;
    }
  }
  return across;
}

Vertex_grid::Cells Vertex_grid::reaching(const View::Box& box) const
{
  const Cells under{cell_x(box.x0), cell_y(box.y0), cell_x(box.x1), cell_y(box.y1)};
  // The emptiest spot under the box sets the margin for all of it: 1 ring gives ceil(2 * 1.414) +
  // 1 = 4 cells.
  int rings = 0;
  for (int cy = under.y0; cy <= under.y1; ++cy)
    for (int cx = under.x0; cx <= under.x1; ++cx)
      rings = std::max(rings, rings_to_occupied(cx, cy));
  // The nearest generator of a point lies within rings + 1 cells of it,
  // across, which is at most that many cells' diagonals away.
  const int margin = int(std::ceil((rings + 1) * std::sqrt(2.0))) + 1;
  return {std::max(0, under.x0 - margin), std::max(0, under.y0 - margin),
          std::min(columns - 1, under.x1 + margin), std::min(rows - 1, under.y1 + margin)};
}
