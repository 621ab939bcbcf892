#ifndef PLENKO_RENDER_VERTEX_GRID_H
#define PLENKO_RENDER_VERTEX_GRID_H

#include "diagram/diagram.h"
#include "render/view.h"

#include <cstddef>
#include <vector>

// A coarse grid over the domain's rectangle [0,1] x [0,height] with the
// generators of each square cell, about two to a cell, so that a frame
// finds what lies in its view without walking the whole diagram; the top
// row of cells may reach beyond the rectangle. Generators outside it count
// in the nearest cell of the border. Built once per change of the
// generators; the index of each generator is its place in the
// finite-vertex order, where the stored centroids keep theirs.
class Vertex_grid {
public:
  struct Entry {
    Diagram::Vertex_handle vertex;
    std::size_t index;
  };
  struct Cells {
    int x0, y0, x1, y1;  // inclusive
    bool contain(int cx, int cy) const { return x0 <= cx && cx <= x1 && y0 <= cy && cy <= y1; }
  };

  explicit Vertex_grid(const Diagram& d);

  int cell_x(double x) const;
  int cell_y(double y) const;
  // The cells under `box`, grown so that every generator whose Voronoi
  // cell or Delaunay edges reach into the part of `box` inside the domain
  // is among them: a point of the square belongs to the cell of its
  // nearest generator, which lies no farther than the nearest occupied
  // grid cell.
  Cells reaching(const View::Box& box) const;
  bool covers_all(const Cells& c) const
  {
    return c.x0 == 0 && c.y0 == 0 && c.x1 == columns - 1 && c.y1 == rows - 1;
  }
  template <class Visit>
  void for_each(const Cells& cells, Visit visit) const
  {
    for (int cy = cells.y0; cy <= cells.y1; ++cy)
      for (int cx = cells.x0; cx <= cells.x1; ++cx)
        for (std::size_t k = start[cy * columns + cx]; k < start[cy * columns + cx + 1]; ++k)
          visit(entries[k]);
  }

private:
  bool occupied(int cx, int cy) const;
  int rings_to_occupied(int cx, int cy) const;

  double height;
  int columns, rows;
  std::vector<std::size_t> start;  // of each cell's entries, and one past the last
  std::vector<Entry> entries;
};

#endif
