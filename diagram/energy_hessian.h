#ifndef PLENKO_ENERGY_HESSIAN_H
#define PLENKO_ENERGY_HESSIAN_H

#include "diagram/density_along.h"
#include "diagram/work_shares.h"

#include <CGAL/assertions.h>
#include <Eigen/Core>
#include <Eigen/SparseCore>

#include <cmath>
#include <cstddef>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

// The second derivatives of F = sum_i of the integral over V_i of
// rho |x - z_i|^2, over the positions (x0, y0, x1, y1, ...) of the
// generators in finite-vertex order, in the rectangle and on the torus.
//
// The gradient is g_i = -2 (integral over V_i of rho (x - z_i)). Its
// derivative has two parts: the integrand's, 2 m_i I for a cell of mass
// m_i, and the cell's motion, which only its Voronoi edges have; the
// domain's sides stay where they are. The edge e_ij that V_i shares with
// V_j is where |x - z_i|^2 = |x - z_j|^2, and moving z_j by dz moves its
// point x out of V_i, along the normal (z_j - z_i) / |z_j - z_i|, by
// -(x - z_j) . dz / |z_j - z_i|; moving z_i instead moves it by
// (x - z_i) . dz / |z_j - z_i|. So, with d_ij = |z_i - z_j|,
//
//   H_ij = (2 / d_ij) (integral along e_ij of rho (x - z_i) (x - z_j)^T),
//   H_ii = 2 m_i I - sum_j (2 / d_ij) (integral along e_ij of rho (x - z_i) (x - z_i)^T),
//
// which is symmetric, and under a uniform density on the torus every block
// row sums to nothing, as a translation of all generators changes no
// gradient. Along e_ij = a + t (b - a) the integrand is a quadratic in t,
// so three moments of rho along the edge give it exactly.
template <class Diagram>
class Energy_hessian {
  typedef typename Diagram::Vertex_handle Vertex_handle;
  typedef Eigen::Matrix2d Block;
  typedef Eigen::Vector2d Vector;
  typedef std::vector<std::pair<Eigen::Index, Block>> Row;

public:
  typedef Eigen::SparseMatrix<double> Matrix;

  // A polygon cuts a Voronoi edge into pieces that its box knows nothing of.
  explicit Energy_hessian(const Diagram& d) : d(d)
  {
    CGAL_precondition(d.domain().kind != Domain::polygon);
    rank.reserve(d.number_of_vertices());
    Eigen::Index i = 0;
    for (auto v = d.finite_vertices_begin(); v != d.finite_vertices_end(); ++v)
      rank.emplace(&*Vertex_handle(v), i++);
  }

  // Each block row is the work of its own generator.
  Matrix matrix() const
  {
    const std::size_t n = d.number_of_vertices();
    std::vector<Row> rows(n);
    share_out(d.finite_vertices_begin(), d.finite_vertices_end(), n, 2000,
              [&](auto v, auto end, std::size_t i, std::size_t) {
                for (; v != end; ++v, ++i)
                  rows[i] = block_row(v);
              });
    Matrix h(2 * Eigen::Index(n), 2 * Eigen::Index(n));
    std::vector<Eigen::Triplet<double>> entries;
    for (std::size_t i = 0; i < n; ++i)
      for (const auto& [j, block] : rows[i])
        for (int r = 0; r < 2; ++r)
          for (int c = 0; c < 2; ++c)
            entries.emplace_back(2 * Eigen::Index(i) + r, 2 * j + c, block(r, c));
    h.setFromTriplets(entries.begin(), entries.end());
    return h;
  }

private:
  Row block_row(Vertex_handle v) const
  {
    const Vector z = position(v);
    Row row{{rank.at(&*v), 2 * d.cell_moments(v).about.area * Block::Identity()}};
    const auto first = d.incident_edges(v);
    auto e = first;
    if (e != nullptr)
      do {
        const Vertex_handle w = other_end(*e, v);
        Voronoi_stretch s;
        if (d.is_infinite(w) || !d.voronoi_edge_in_box(*e, x0, y0, x1, y1, s))
          continue;
        const Vector a(s.x0, s.y0), b(s.x1, s.y1), zj = position(w);
        const Line_moments m = moments_along(a, b);
        const double k = 2 / (z - zj).norm();
        row.front().second -= k * integral(m, a - z, a - z, b - a);
        row.emplace_back(index_of(w), k * integral(m, a - z, a - zj, b - a));
      } while (++e != first);
    return row;
  }

  // The integral of rho (p + t u) (q + t u)^T along the edge.
  static Block integral(const Line_moments& m, const Vector& p, const Vector& q, const Vector& u)
  {
    return m.zeroth * p * q.transpose() + m.first * (p * u.transpose() + u * q.transpose()) +
           m.second * u * u.transpose();
  }

  Line_moments moments_along(const Vector& a, const Vector& b) const
  {
    if (const Placed_density* density = d.density_placement())
      return density_moments_along(*density, {a.x(), a.y()}, {b.x(), b.y()});
    const double length = (b - a).norm();
    return {length, length / 2, length / 3};
  }

  // A copy's blocks are its original's.
  Eigen::Index index_of(Vertex_handle w) const
  {
    if (!d.is_copy(w))
      return rank.at(&*w);
    return rank.at(&*d.nearest_vertex(confined_point(d.domain(), w->point())));
  }

  Vertex_handle other_end(const typename Diagram::Edge& e, Vertex_handle v) const
  {
    const Vertex_handle p = e.first->vertex(d.ccw(e.second));
    return p == v ? e.first->vertex(d.cw(e.second)) : p;
  }

  static Vector position(Vertex_handle v) { return Vector(v->point().x(), v->point().y()); }

  const Diagram& d;
  std::unordered_map<const void*, Eigen::Index> rank;
  // Where the Voronoi edges are cut: the rectangle, or nowhere on the torus.
  const double x0 = d.domain().bounded() ? 0 : -std::numeric_limits<double>::infinity();
  const double y0 = x0;
  const double x1 = d.domain().bounded() ? d.domain().width() : std::numeric_limits<double>::infinity();
  const double y1 = d.domain().bounded() ? d.domain().height : x1;
};

#endif
