#ifndef PLENKO_POLYGON_REGION_H
#define PLENKO_POLYGON_REGION_H

#include "diagram/outline.h"

#include <cstdint>
#include <memory>
#include <vector>

// A user's outline prepared for the diagram: mapped uniformly, its bounding
// box onto [0,1] x [0,height], where float sites keep their precision
// whatever units the user measures in, with a grid over that box that tells
// at once whether a small box lies wholly inside, and which edges pass
// near a point. Immutable once made, so domains share it.
class Polygon_region {
public:
  // An edge of the outline in the diagram's coordinates, oriented with the
  // region on its left: shells counter-clockwise, holes clockwise.
  struct Edge {
    double ax, ay, bx, by;
  };

  // Takes a well-formed outline (see its checks); throws
  // std::invalid_argument for one without area.
  explicit Polygon_region(Outline outline);
  ~Polygon_region();
  Polygon_region(const Polygon_region&) = delete;
  Polygon_region& operator=(const Polygon_region&) = delete;

  const Outline& outline() const { return user_outline; }
  double height() const { return box_height; }
  // In the diagram's units, and in the user's.
  double area() const { return region_area; }
  double user_area() const { return region_area * user_per_unit * user_per_unit; }

  // THE MAP between the user's coordinates and the diagram's, the one
  // place where either is turned into the other.
  Outline_point to_user(double x, double y) const
  {
    return {user_origin.x + x * user_per_unit, user_origin.y + y * user_per_unit};
  }
  Outline_point from_user(const Outline_point& p) const
  {
    return {(p.x - user_origin.x) / user_per_unit, (p.y - user_origin.y) / user_per_unit};
  }
  double user_length(double length) const { return length * user_per_unit; }

  // THE REGION, in the diagram's coordinates
  bool contains(double x, double y) const;
  // The nearest point of the region's boundary to (x, y), then a few float
  // steps inside, so that a point rounded to float still lies within.
  Outline_point nearest_inside(double x, double y) const;
  // True when the box [x0,x1] x [y0,y1] lies wholly inside the region.
  bool box_inside(double x0, double y0, double x1, double y1) const;
  // The edges that may meet the box, each once, in `near`.
  void edges_near(double x0, double y0, double x1, double y1,
                  std::vector<std::uint32_t>& near) const;
  const std::vector<Edge>& edges() const { return region_edges; }

private:
  enum Cell_state : std::uint8_t { outside, inside, crossed };
  struct Grid_range {
    int c0, c1, r0, r1;
  };
  Grid_range cells_over(double x0, double y0, double x1, double y1) const;
  void index_edges();
  void classify_cells();
  bool crossing_parity(double x, double y, int row) const;
  class Nearest_edges;

  Outline user_outline;
  Outline_point user_origin;
  double user_per_unit = 1;
  double box_height = 1;
  double region_area = 0;
  std::vector<Edge> region_edges;

  int columns = 1, rows = 1;
  double cell_width = 1, cell_height = 1;
  std::vector<Cell_state> state;              // by row, then column
  std::vector<std::uint32_t> cell_start;      // edges crossing cell i: cell_edge[cell_start[i] ..]
  std::vector<std::uint32_t> cell_edge;
  std::vector<std::uint32_t> row_start;       // edges spanning row r's band
  std::vector<std::uint32_t> row_edge;
  std::unique_ptr<Nearest_edges> nearest;
};

#endif
