#ifndef PLENKO_HALO_H
#define PLENKO_HALO_H

#include "diagram/circumcentre.h"
#include "diagram/period.h"
#include "diagram/work_shares.h"

#include <algorithm>
#include <cmath>
#include <vector>

// THE HALO of a periodic diagram: copies of the generators that lie within
// a band along each side, placed across the opposite side, inside the same
// triangulation. A generator's cell is then complete when every empty
// circle of its faces lies where all copies are present: the period
// widened by the band on every side. Nothing here rests on a guessed band:
// after the copies are placed the circles are checked, and the band is
// widened until they all fit.
//
// The copies are told from the generators by their points alone, which lie
// outside the period; so they need no bookkeeping, and nothing of them is
// lost when the moving-vertices step removes and inserts vertices.
template <class DT>
class Halo {
  typedef typename DT::Point Point;

public:
  // Copies for the generators of t, whose domain is periodic, in a band as
  // wide as `least_band` or as the circles last placed reached, whichever is
  // wider: a band follows the diagram as it relaxes, down as well as up, and
  // each placement is checked.
  void place(DT& t, const Domain& domain, double least_band)
  {
    band = std::min(std::max(wanted, least_band), widest_band(domain));
    for (;;) {
      insert_copies(t, domain);
      const double reached = reach(t, domain);
      wanted = margin * reached;
      if (reached < band || band >= widest_band(domain))
        return;
      lift(t, domain);
      band = std::min(std::max(2 * band, wanted), widest_band(domain));
    }
  }

  // Removes every copy, leaving the generators alone in t.
  void lift(DT& t, const Domain& domain)
  {
    std::vector<typename DT::Vertex_handle> copies;
    for (auto v = t.finite_vertices_begin(); v != t.finite_vertices_end(); ++v)
      if (!in_period(domain, v->point()))
        copies.push_back(v);
    for (const auto v : copies)
      t.remove(v);
    placed = 0;
  }

  // After the triangulation was cleared: a new set of generators finds the
  // band it needs afresh.
  void forget()
  {
    band = 0;
    wanted = 0;
    placed = 0;
  }
  double width() const { return band; }
  std::size_t size() const { return placed; }

private:
  // A band this wide holds the copies of every generator in all eight
  // neighbouring periods and beyond: any set of generators is complete then.
  static double widest_band(const Domain& domain) { return 2 * std::max(1.0, domain.height); }

  // The copies of p shifted by whole periods that fall within the band.
  void add_copies(const Domain& domain, const Point& p, std::vector<Point>& copies) const
  {
    const double h = domain.height;
    const int across = int(std::ceil(band)), up = int(std::ceil(band / h));
    for (int i = -across; i <= across; ++i)
      for (int j = -up; j <= up; ++j) {
        const double x = p.x() + i, y = p.y() + j * h;
        if ((i != 0 || j != 0) && -band <= x && x < 1 + band && -band <= y && y < h + band)
          copies.emplace_back(static_cast<float>(x), static_cast<float>(y));
      }
  }

  void insert_copies(DT& t, const Domain& domain)
  {
    std::vector<Point> copies;
    for (auto v = t.finite_vertices_begin(); v != t.finite_vertices_end(); ++v)
      if (near_a_side(domain, v->point()))
        add_copies(domain, v->point(), copies);
    placed = std::size_t(t.insert(copies.begin(), copies.end()));
  }

  bool near_a_side(const Domain& domain, const Point& p) const
  {
    return p.x() < band || 1 - p.x() <= band || p.y() < band || domain.height - p.y() <= band;
  }

  // How far beyond the period the empty circles of the faces with a
  // generator among their corners reach; infinite where such a face is
  // infinite. The copies make every cell complete when it is less than the
  // band. Every face is read, shared out over the cores: the check is what
  // the band's correctness rests on.
  static double reach(const DT& t, const Domain& domain)
  {
    const std::size_t count = t.tds().number_of_faces(), smallest_share = 50000;
    std::vector<double> reached(number_of_pieces(count, smallest_share), 0.0);
    share_out(t.all_faces_begin(), t.all_faces_end(), count, smallest_share,
              [&](auto f, auto end, std::size_t, std::size_t piece) {
                for (; f != end && reached[piece] < HUGE_VAL; ++f)
                  reached[piece] = std::max(reached[piece], reach(t, domain, f));
              });
    return *std::max_element(reached.begin(), reached.end());
  }

  // How far the empty circle of f reaches beyond the period, 0 where it
  // stays inside or f has no generator among its corners. Most circles stay
  // well inside: they are told so by squares, without a root.
  template <class Face_iterator>
  static double reach(const DT& t, const Domain& domain, Face_iterator f)
  {
    const bool has_generator = in_period(domain, corner(t, f, 0)) ||
                               in_period(domain, corner(t, f, 1)) ||
                               in_period(domain, corner(t, f, 2));
    if (!has_generator)
      return 0;
    if (t.is_infinite(f))
      return HUGE_VAL;
    const Point& p = f->vertex(0)->point();
    const Circumcentre c = circumcentre(p, f->vertex(1)->point(), f->vertex(2)->point());
    const double dx = c.x - p.x(), dy = c.y - p.y(), r2 = dx * dx + dy * dy;
    const double room = std::min({c.x, 1 - c.x, c.y, domain.height - c.y});
    if (room > 0 && r2 < room * room)
      return 0;
    const double r = std::sqrt(r2);
    return std::max({0.0, r - c.x, c.x + r - 1, r - c.y, c.y + r - domain.height});
  }

  // The infinite vertex stands outside every period.
  template <class Face_iterator>
  static Point corner(const DT& t, Face_iterator f, int i)
  {
    const auto v = f->vertex(i);
    return t.is_infinite(v) ? Point(-1, -1) : v->point();
  }

  // Room above the reach last measured, so that a band fits the next step's
  // circles as well, which move little.
  static constexpr double margin = 1.25;

  double band = 0;
  double wanted = 0;  // the band the circles last placed asked for
  std::size_t placed = 0;
};

#endif
