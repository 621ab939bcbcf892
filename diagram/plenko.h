#ifndef PLENKO_PLENKO_H
#define PLENKO_PLENKO_H

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Simple_cartesian.h>
#include <boost/container/small_vector.hpp>

#include "diagram/cell_pieces.h"
#include "diagram/circumcentre.h"
#include "diagram/generator_iterator.h"
#include "diagram/halo.h"
#include "diagram/placed_density.h"
#include "diagram/random_source.h"
#include "diagram/run_description.h"
#include "diagram/second_moment.h"
#include "diagram/trajectory.h"
#include "diagram/trajectory_raster.h"
#include "diagram/voronoi_edge.h"
#include "diagram/work_progress.h"

#include <memory>
#include <optional>
#include <vector>

// The generators of a Voronoi diagram over a rectangle, the unit square
// among them, or a periodic one, kept as their Delaunay triangulation. The
// Voronoi diagram itself is never stored: edges and cells are read off the
// triangulation by duality when they are needed. In a periodic domain the
// triangulation also holds the halo, copies of the generators near the
// sides; the vertices, points and count below are the generators' alone.
template <class Gt, class Tds>
class Plenko : public CGAL::Delaunay_triangulation_2<Gt, Tds> {
  typedef CGAL::Delaunay_triangulation_2<Gt, Tds> Base;

public:
  typedef typename Gt::FT          FT;
  typedef typename Gt::Point_2     Point;
  typedef typename Gt::Segment_2   Segment;
  typedef typename Gt::Ray_2       Ray;
  typedef typename Gt::Line_2      Line;
  typedef typename Gt::Triangle_2  Triangle;
  typedef typename Gt::Vector_2    Vector;

  typedef typename Base::Vertex_handle          Vertex_handle;
  typedef typename Base::Face_handle            Face_handle;
  typedef typename Base::Edge                   Edge;
  typedef typename Base::Face_circulator        Face_circulator;
  typedef typename Base::Edge_circulator        Edge_circulator;
  typedef typename Base::Vertex_circulator      Vertex_circulator;
  typedef Generator_iterator<typename Base::Finite_vertices_iterator, Vertex_handle>
      Finite_vertices_iterator;
  typedef CGAL::Filter_iterator<typename Base::Point_iterator, Leave_out_copies> Point_iterator;
  typedef typename Base::Finite_edges_iterator  Finite_edges_iterator;

  Trajectory<Point> trajectory;
  bool record_trajectories = false;
  std::vector<Point> centroids;

  Plenko() = default;
  virtual ~Plenko();

  // INSERTION-REMOVAL, counted so that what is derived from the generators
  // is computed again only after they changed
  Vertex_handle insert(const Point& p, Face_handle start = Face_handle());
  template <class InputIterator>
  std::ptrdiff_t insert(InputIterator first, InputIterator last);
  void remove(Vertex_handle v);
  void clear();
  std::size_t revision() const { return changes; }

  // THE GENERATORS, without the halo's copies
  std::size_t number_of_vertices() const;
  Finite_vertices_iterator finite_vertices_begin() const;
  Finite_vertices_iterator finite_vertices_end() const;
  Point_iterator points_begin() const;
  Point_iterator points_end() const;
  bool is_copy(Vertex_handle v) const;
  // The generator nearest p, or the one whose copy is: copies come and go
  // with every change, so no handle to one may be kept.
  Vertex_handle nearest_generator(const Point& p) const;

  // THE DOMAIN, which seeding, clipping, the cells and the measures follow.
  // Setting it keeps the generators, wrapped into a period or projected
  // onto the rectangle.
  const Domain& domain() const { return the_domain; }
  void set_domain(const Domain& domain);

  // THE DENSITY the cells are weighed by, fitted into the domain; none
  // weighs them uniformly, by the sums of a diagram that never had one. Setting it
  // keeps the generators and starts the relaxation's measures again.
  const Density* density() const;
  void set_density(std::shared_ptr<const Density> density);
  std::shared_ptr<const Density> shared_density() const
  {
    return placed_density ? placed_density->shared() : nullptr;
  }
  // Where the density lies in the domain, or none.
  const Placed_density* density_placement() const
  {
    return placed_density ? &*placed_density : nullptr;
  }

  // SEEDING
  void generate_random(unsigned int count, bool clear_first, Random_source& source);
  void generate_grid(unsigned int count, bool clear_first);
  void generate_hexagonal(unsigned int rows, bool clear_first);
  bool insert_generators(std::vector<Point>& points, Work_progress* progress = nullptr);
  bool insert_distinct_random(std::vector<Point>& points, std::size_t target, Random_source& source,
                              Work_progress* progress = nullptr);
  // `count` points from the source: by the density when there is one,
  // uniformly otherwise.
  std::vector<Point> random_generators(std::size_t count, Random_source& source) const;
  void replace_generators_by(Plenko& successor);

  // CLIPPING TO THE RECTANGLE [0,1] x [0,height], the unit square by default
  static bool in_domain(const Point& p, FT height = 1);
  template <class Object>  // Segment or Ray
  static bool first_boundary_point(const Object& object, Point& point, int& side,
                                   FT height = 1);
  static bool all_boundary_points(const Segment& segment, std::vector<Point>& points,
                                  std::vector<int>& sides, FT height = 1);
  bool voronoi_edge_in_box(const Edge& e, double x0, double y0, double x1, double y1,
                           Voronoi_stretch& stretch) const;

  // CENTROIDS
  // A cell's area, its first moment (area times centroid) and, in double,
  // its moments about the generator: among them the second, the integral of
  // |x - g|^2 over the cell. Under a density, each is weighed by rho: the
  // area becomes the cell's mass.
  struct Cell_moments {
    FT area;
    Vector first;
    Moments_about about;
  };
  // The cells' moments summed over the diagram: the energy F, the total
  // area, and the sum of the squared first moments about the generators,
  // which is |grad F|^2 / 4.
  struct Cell_sums {
    double second = 0, area = 0, first_squared = 0;
  };
  bool cell_inside_domain(Vertex_handle v) const;
  static FT accumulate_triangle(const Triangle& t, Vector& weighted_sum);
  Point compute_centroid(Vertex_handle v) const;
  Cell_moments cell_moments(Vertex_handle v) const { return cell_moments(v, v->point()); }
  Cell_moments cell_moments(Vertex_handle v, const Point& ahead) const;
  std::vector<Point> cell_polygon(Vertex_handle v) const;
  // v's cell within the domain, in the user's coordinates: all of its
  // pieces, its area, mass and corners.
  Cell_pieces cell_pieces(Vertex_handle v) const;
  const std::vector<Point>& cell_centroids() const;
  bool take_cell_centroids_ahead(const Work_progress* progress) const;

  // RELAXATION
  // A Lloyd step, over-relaxed by omega: z <- z + omega (c - z).
  bool lloyd(Work_progress* progress = nullptr, double omega = 1);
  bool move_generators(const std::vector<Point>& targets, std::vector<Point>& before,
                       Work_progress* progress = nullptr);
  void record_trajectory();
  // Moves the generators, the i-th in finite-vertex order to targets[i],
  // and measures the new cells: their centroids, which cell_centroids() then
  // returns, and the gradient of the energy F as (dF/dx, dF/dy) of each
  // generator in turn. `before` gets the points the generators had; the
  // caller keeps it for its storage. False when asked to stop before
  // anything changed.
  bool move_and_measure(const std::vector<Point>& targets, std::vector<Point>& before,
                        std::vector<double>& gradient, Work_progress* progress = nullptr);
  // Counts a step of a relaxation that moved the generators from `before`
  // to `after`.
  void count_step(const std::vector<Point>& before, const std::vector<Point>& after);

  // MEASURES OF THE RELAXATION, since the last seeding, clear or load
  double energy() const;
  double energy_sum() const;
  double gradient() const;
  std::size_t lloyd_iterations() const { return iterations; }
  double largest_displacement() const { return last_step.largest; }
  double mean_displacement() const { return last_step.mean; }

  // DRAWING (OpenGL, defined in render/)
  void draw_generators(float size, float r, float g, float b) const;
  void draw_delaunay_edges(float width, float r, float g, float b) const;
  void draw_voronoi_edges(float width, float r, float g, float b) const;
  void draw_centroids(float r, float g, float b) const;
  void draw_trajectories() const;
  void draw_circumcircles(Vertex_handle v, float r, float g, float b, float width) const;
  void draw_circle(const Point& center, float radius, unsigned int n) const;

private:
  // Most cells have six Voronoi vertices; few have more than a dozen.
  typedef boost::container::small_vector<Point, 12> Cell_vertices;
  typedef boost::container::small_vector<Face_handle, 12> Cell_faces;
  typedef boost::container::small_vector<Exact_corner, 12> Cell_corners;

  bool insert_in_order(const std::vector<Point>& points, Work_progress* progress = nullptr);
  bool insert_runs(const std::vector<Point>& points, Work_progress* progress);
  void rebuild(const std::vector<Point>& points);
  void aim(std::vector<Point>& targets, double omega) const;
  bool move_in_rectangle(const std::vector<Point>& targets, std::vector<Point>& before,
                      Work_progress* progress);
  bool move_on_torus(const std::vector<Point>& targets, std::vector<Point>& before,
                     Work_progress* progress);
  void triangulate_grid(const std::vector<FT>& columns, const std::vector<FT>& rows);
  Cell_sums compute_all_centroids(std::vector<Point>& result,
                                  const Work_progress* progress = nullptr,
                                  std::vector<double>* gradient = nullptr) const;
  bool take_cell_centroids(std::vector<Point>& result, const Work_progress* progress);
  bool interior_cell_vertices(Vertex_handle v, Cell_vertices& vertices,
                              Cell_corners& corners) const;
  void complete_cell_vertices(Vertex_handle v, Cell_vertices& vertices,
                              Cell_corners& corners) const;
  bool inside_region(const Cell_corners& corners) const;
  Cell_moments cut_moments(Vertex_handle v, const Point& ahead) const;
  typedef CGAL::Simple_cartesian<double>::Point_2 Exact_point;
  template <class P>
  std::vector<P> clipped_cell(Vertex_handle v) const;
  template <class Polygon, class Exact_polygon>
  Cell_moments measured(const Polygon& polygon, const Exact_polygon& exact, const Point& g,
                        const Point& ahead) const;
  template <class Exact_polygon>
  Cell_moments weighed(const Exact_polygon& exact, const Point& g, const Point& ahead) const;
  template <class Polygon, class Exact_polygon>
  static Cell_moments fan_moments(const Polygon& polygon, const Exact_polygon& exact,
                                  const Point& g);
  static Point centroid_or(const Point& fallback, FT area, const Vector& weighted_sum);
  std::vector<Point> delaunay_neighbours(Vertex_handle v) const;

  Domain the_domain;
  std::optional<Placed_density> placed_density;
  Halo<Base> halo;
  void lift_halo();
  Point placed(const Point& p) const;
  void place_halo();
  void place_halo_afresh();
  double least_band() const;
  std::size_t changes = 0;
  // Whether the library's vertex order follows a space-filling curve, so
  // that points taken in that order need no sorting before insertion.
  bool generators_in_spatial_order = true;
  mutable std::vector<Point> cached_centroids;
  mutable Trajectory_raster<Point> trajectory_picture;
  mutable Cell_sums cached_sums;
  mutable std::size_t cached_revision = std::size_t(-1);

  struct Displacement {
    double largest = 0, mean = 0;  // in units of the mean spacing sqrt(A / n)
  };
  void restart_measures();
  template <class PointIterator>
  Displacement displacement(PointIterator from, const std::vector<Point>& to) const;
  std::size_t iterations = 0;
  Displacement last_step;
};

#include "diagram/plenko_lifetime.h"
#include "diagram/generators.h"
#include "diagram/insertion.h"
#include "diagram/seeding.h"
#include "diagram/boundary.h"
#include "diagram/voronoi_edge_in_box.h"
#include "diagram/centroid.h"
#include "diagram/region_cell.h"
#include "diagram/cut_cell_pieces.h"
#include "diagram/lloyd.h"
#include "diagram/measures.h"

#endif
