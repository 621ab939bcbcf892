#ifndef PLENKO_GRID_TRIANGULATION_H
#define PLENKO_GRID_TRIANGULATION_H

#include <vector>

// Builds the Delaunay triangulation of the grid of all points (x, y) with x
// from `columns` and y from `rows` directly, as many of each, each cell split
// along the same diagonal.
// Every cell of a rectilinear grid is co-circular, so inserting its points one
// by one sends nearly every in-circle test to exact arithmetic; either
// diagonal is Delaunay, and no other grid point lies inside a cell's circle.
//
// Cell (i, j) has corners a = (i, j), b = (i+1, j), c = (i+1, j+1),
// d = (i, j+1) and two counter-clockwise faces:
//
//     d ----- c      lower = (a, b, c): neighbour 0 across b-c, 1 across c-a, 2 across a-b
//     | upper/|      upper = (a, c, d): neighbour 0 across c-d, 1 across d-a, 2 across a-c
//     |  / lower
//     a ----- b
//
// The diagram must be empty and the grid at least 2 x 2.
template <class Gt, class Tds>
void Plenko<Gt, Tds>::triangulate_grid(const std::vector<FT>& columns, const std::vector<FT>& rows)
{
  const std::size_t n = columns.size(), cells = n - 1;
  ++changes;
  generators_in_spatial_order = false;  // column by column
  Tds& tds = this->tds();
  tds.clear();
  // The data structure checks every adjacency index against its dimension.
  tds.set_dimension(2);
  this->_infinite_vertex = tds.create_vertex();

  std::vector<Vertex_handle> vertex(n * n);  // column-major, as the grid is laid out
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j) {
      vertex[i * n + j] = tds.create_vertex();
      vertex[i * n + j]->set_point(Point(columns[i], rows[j]));
    }
  const auto at = [&](std::size_t i, std::size_t j) { return vertex[i * n + j]; };

  std::vector<Face_handle> lower(cells * cells), upper(cells * cells);
  const auto cell = [&](std::size_t i, std::size_t j) { return i * cells + j; };
  for (std::size_t i = 0; i < cells; ++i)
    for (std::size_t j = 0; j < cells; ++j) {
      lower[cell(i, j)] = tds.create_face(at(i, j), at(i + 1, j), at(i + 1, j + 1));
      upper[cell(i, j)] = tds.create_face(at(i, j), at(i + 1, j + 1), at(i, j + 1));
    }

  for (std::size_t i = 0; i < cells; ++i)
    for (std::size_t j = 0; j < cells; ++j) {
      tds.set_adjacency(lower[cell(i, j)], 1, upper[cell(i, j)], 2);
      if (i + 1 < cells)
        tds.set_adjacency(lower[cell(i, j)], 0, upper[cell(i + 1, j)], 1);
      if (j + 1 < cells)
        tds.set_adjacency(upper[cell(i, j)], 0, lower[cell(i, j + 1)], 2);
    }

  // The hull counter-clockwise, each edge with the finite face inside it and
  // that face's index opposite the edge: bottom, right, top, left.
  struct Hull_edge { Vertex_handle from, to; Face_handle inside; int opposite; };
  std::vector<Hull_edge> hull;
  hull.reserve(4 * cells);
  for (std::size_t k = 0; k < cells; ++k)
    hull.push_back({at(k, 0), at(k + 1, 0), lower[cell(k, 0)], 2});
  for (std::size_t k = 0; k < cells; ++k)
    hull.push_back({at(cells, k), at(cells, k + 1), lower[cell(cells - 1, k)], 0});
  for (std::size_t k = cells; k-- > 0;)
    hull.push_back({at(k + 1, cells), at(k, cells), upper[cell(k, cells - 1)], 0});
  for (std::size_t k = cells; k-- > 0;)
    hull.push_back({at(0, k + 1), at(0, k), upper[cell(0, k)], 1});

  // Outside hull edge from -> to lies the infinite face (to, from, infinity);
  // consecutive infinite faces share the edge from their common hull vertex.
  std::vector<Face_handle> outside(hull.size());
  for (std::size_t t = 0; t < hull.size(); ++t) {
    outside[t] = tds.create_face(hull[t].to, hull[t].from, this->_infinite_vertex);
    tds.set_adjacency(outside[t], 2, hull[t].inside, hull[t].opposite);
  }
  for (std::size_t t = 0; t < hull.size(); ++t)
    tds.set_adjacency(outside[t], 0, outside[(t + hull.size() - 1) % hull.size()], 1);

  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = 0; j < n; ++j)
      at(i, j)->set_face(i < cells ? (j < cells ? lower[cell(i, j)] : upper[cell(i, cells - 1)])
                                   : lower[cell(cells - 1, j < cells ? j : cells - 1)]);
  this->_infinite_vertex->set_face(outside[0]);
}

#endif
