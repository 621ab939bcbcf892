#ifndef PLENKO_HALO_H
#define PLENKO_HALO_H

#include "diagram/circumcentre.h"
#include "diagram/period.h"
#include "diagram/work_shares.h"

#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <vector>

// THE HALO of a periodic diagram: copies of the generators that lie within
// a band along each side, placed across the opposite side, inside the same
// triangulation. A generator's cell is then complete when every empty
// circle of its faces lies where all copies are present: the period
// widened by the band on every side. Nothing here rests on a guessed band:
// after the copies are placed or moved the circles are checked, and the
// band is widened until they all fit.
//
// The copies are told from the generators by their points alone, which lie
// outside the period. Each is also recorded with its original, by the
// original's place among the generators, and with its shift, so that a
// step can move the copies with their originals instead of placing them
// all again; whatever does not add up after a step is placed afresh.
template <class DT>
class Halo {
  typedef typename DT::Point Point;
  typedef typename DT::Vertex_handle Vertex_handle;

public:
  // Whole periods across and up.
  struct Shift {
    int i, j;
  };

  struct Copy {
    Vertex_handle vertex;
    std::size_t original;  // in finite-vertex order among the generators
    Shift shift;
  };

  Halo() = default;
  // A copied triangulation has vertices of its own: the records would name
  // the other's, so the copy's halo is placed afresh before it follows a step.
  Halo(const Halo& other) : band(other.band), wanted(other.wanted), placed(other.placed) {}
  Halo& operator=(const Halo& other)
  {
    band = other.band;
    wanted = other.wanted;
    placed = other.placed;
    copies.clear();
    return *this;
  }
  Halo(Halo&&) = default;
  Halo& operator=(Halo&&) = default;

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

  // Removes every copy, leaving the generators alone in t. Copies are found
  // by their points, so this holds whatever became of the records.
  void lift(DT& t, const Domain& domain)
  {
    std::vector<Vertex_handle> found;
    for (auto v = t.finite_vertices_begin(); v != t.finite_vertices_end(); ++v)
      if (!in_period(domain, v->point()))
        found.push_back(v);
    for (const auto v : found)
      t.remove(v);
    copies.clear();
    placed = 0;
  }

  // After the triangulation was cleared: a new set of generators finds the
  // band it needs afresh.
  void forget()
  {
    band = 0;
    wanted = 0;
    placed = 0;
    copies.clear();
  }
  double width() const { return band; }
  std::size_t size() const { return placed; }

  // Plans the step that moves the generators of t to `targets`, in
  // generator order, and every copy with its original; false where the
  // records do not match t and the copies must be placed afresh. t is not
  // changed.
  bool plan_step(const DT& t, const Domain& domain, const std::vector<Point>& targets)
  {
    if (copies.size() != placed)
      return false;
    plan_copies(domain, targets);
    return all_targets(t, domain, targets);
  }

  // The planned step's target of every finite vertex, in finite-vertex order.
  const std::vector<Point>& step_targets() const { return step.targets; }

  // `points`, given for every vertex as the step's targets are, without the
  // copies' entries.
  void keep_generators(std::vector<Point>& points) const
  {
    auto place = step.copy_places.begin();
    std::size_t kept = 0;
    for (std::size_t k = 0; k < points.size(); ++k) {
      if (place != step.copy_places.end() && *place == k)
        ++place;
      else
        points[kept++] = points[k];
    }
    points.resize(kept);
  }

  // After t moved as planned: the copies that left are removed, those that
  // entered are inserted and the circles checked. Where the move did not go
  // as planned, as where targets met and vertices merged, or where the
  // circles no longer fit the band, the copies are placed afresh. A band
  // much wider than the circles ask for is narrowed too, but only then, so
  // that few copies come and go from one step to the next.
  void settle(DT& t, const Domain& domain, double least_band)
  {
    if (!moved_as_planned(t) || !enter_and_leave(t)) {
      lift(t, domain);
      place(t, domain, least_band);
      return;
    }
    const double reached = reach(t, domain);
    wanted = margin * reached;
    if (reached >= band || narrowing * std::max(wanted, least_band) < band) {
      lift(t, domain);
      place(t, domain, least_band);
    }
  }

private:
  // A band this wide holds the copies of every generator in all eight
  // neighbouring periods and beyond: any set of generators is complete then.
  static double widest_band(const Domain& domain) { return 2 * std::max(1.0, domain.height); }

  // Calls take(shift, point) for each copy of p, shifted by whole periods,
  // that falls within the band, in the order of the shifts. The copy is
  // taken in double and rounded once, so that it is the same translation
  // of its original however often it is taken again.
  template <class Take>
  void for_each_copy(const Domain& domain, const Point& p, Take take) const
  {
    const double h = domain.height;
    const int across = int(std::ceil(band)), up = int(std::ceil(band / h));
    for (int i = -across; i <= across; ++i)
      for (int j = -up; j <= up; ++j) {
        const double x = p.x() + i, y = p.y() + j * h;
        if ((i != 0 || j != 0) && -band <= x && x < 1 + band && -band <= y && y < h + band)
          take(Shift{i, j}, Point(static_cast<float>(x), static_cast<float>(y)));
      }
  }

  bool near_a_side(const Domain& domain, const Point& p) const
  {
    return p.x() < band || 1 - p.x() <= band || p.y() < band || domain.height - p.y() <= band;
  }

  static bool before_in_order(const Copy& a, const Copy& b)
  {
    return std::tie(a.original, a.shift.i, a.shift.j) < std::tie(b.original, b.shift.i, b.shift.j);
  }

  // The copies the generators at `points`, in generator order, ask for, in
  // the records' order.
  template <class Point_iterator>
  std::vector<Copy> copies_asked_for(const Domain& domain, Point_iterator first,
                                     Point_iterator last, std::vector<Point>& at) const
  {
    std::vector<Copy> asked;
    for (std::size_t k = 0; first != last; ++first, ++k)
      if (near_a_side(domain, *first))
        for_each_copy(domain, *first, [&](Shift s, const Point& p) {
          asked.push_back(Copy{Vertex_handle(), k, s});
          at.push_back(p);
        });
    return asked;
  }

  void insert_copies(DT& t, const Domain& domain)
  {
    std::vector<Point> points;
    std::vector<Copy> asked = copies_asked_for(domain, t.points_begin(), t.points_end(), points);
    copies.clear();
    insert_recorded(t, asked, points);
    placed = copies.size();
  }

  // Inserts each copy at its point in spatial order, each located from the
  // one before, and records those that made a new vertex. One that met a
  // vertex already there makes none: the records then fall short of the
  // copies placed.
  bool insert_recorded(DT& t, std::vector<Copy>& asked, const std::vector<Point>& points)
  {
    typedef CGAL::Spatial_sort_traits_adapter_2<
        typename DT::Geom_traits, typename CGAL::Pointer_property_map<Point>::const_type>
        By_index;
    if (points.empty())
      return true;  // the property map would take the address of a first point
    std::vector<std::size_t> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    CGAL::spatial_sort(order.begin(), order.end(), By_index(CGAL::make_property_map(points)));
    typename DT::Face_handle hint;
    bool all_new = true;
    for (const std::size_t k : order) {
      const std::size_t count = t.number_of_vertices();
      const Vertex_handle v = t.insert(points[k], hint);
      hint = v->face();
      if (t.number_of_vertices() == count) {
        all_new = false;
        continue;
      }
      asked[k].vertex = v;
      copies.push_back(asked[k]);
    }
    std::sort(copies.begin(), copies.end(), before_in_order);
    return all_new;
  }

  // Which recorded copies stay, and where they go, which leave and which
  // enter: records and copies asked for are both in order of original and
  // shift, and are read side by side.
  void plan_copies(const Domain& domain, const std::vector<Point>& targets)
  {
    std::vector<Point> at;
    const std::vector<Copy> asked = copies_asked_for(domain, targets.begin(), targets.end(), at);
    step.copy_points.resize(copies.size());
    step.leaving.assign(copies.size(), false);
    step.entering.clear();
    step.entering_points.clear();
    const auto enter = [&](std::size_t a) {
      step.entering.push_back(asked[a]);
      step.entering_points.push_back(at[a]);
    };
    std::size_t a = 0;
    for (std::size_t c = 0; c < copies.size(); ++c) {
      for (; a < asked.size() && before_in_order(asked[a], copies[c]); ++a)
        enter(a);
      if (a < asked.size() && !before_in_order(copies[c], asked[a])) {
        step.copy_points[c] = at[a++];
        continue;
      }
      step.leaving[c] = true;
      step.copy_points[c] = copies[c].vertex->point();
    }
    for (; a < asked.size(); ++a)
      enter(a);
  }

  // The targets of all finite vertices: a generator's own, a copy's where
  // its plan puts it. False where t holds other generators or copies than
  // the records and `targets` tell, or where a target lies beyond the
  // period.
  bool all_targets(const DT& t, const Domain& domain, const std::vector<Point>& targets)
  {
    std::vector<std::pair<Vertex_handle, std::size_t>> by_vertex(copies.size());
    for (std::size_t c = 0; c < copies.size(); ++c)
      by_vertex[c] = {copies[c].vertex, c};
    std::sort(by_vertex.begin(), by_vertex.end());
    step.targets.clear();
    step.targets.reserve(targets.size() + copies.size());
    step.copy_places.clear();
    std::size_t generator = 0;
    for (auto v = t.finite_vertices_begin(); v != t.finite_vertices_end(); ++v) {
      if (in_period(domain, v->point())) {
        if (generator == targets.size() || !in_period(domain, targets[generator]))
          return false;
        step.targets.push_back(targets[generator++]);
        continue;
      }
      const auto c = std::lower_bound(by_vertex.begin(), by_vertex.end(),
                                      std::make_pair(Vertex_handle(v), std::size_t(0)));
      if (c == by_vertex.end() || c->first != Vertex_handle(v))
        return false;
      step.copy_places.push_back(step.targets.size());
      step.targets.push_back(step.copy_points[c->second]);
    }
    return generator == targets.size() && step.copy_places.size() == copies.size();
  }

  // No vertex merged with another, and every recorded copy stands where the
  // plan put it.
  bool moved_as_planned(const DT& t) const
  {
    if (t.number_of_vertices() != step.targets.size())
      return false;
    for (std::size_t c = 0; c < copies.size(); ++c)
      if (copies[c].vertex->point() != step.copy_points[c])
        return false;
    return true;
  }

  // False where a copy that entered met a vertex already there.
  bool enter_and_leave(DT& t)
  {
    std::vector<Copy> staying;
    for (std::size_t c = 0; c < copies.size(); ++c)
      if (step.leaving[c])
        t.remove(copies[c].vertex);
      else
        staying.push_back(copies[c]);
    copies.swap(staying);
    const bool all_new = insert_recorded(t, step.entering, step.entering_points);
    placed = copies.size();
    return all_new;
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
  // How many times wider than asked a band may stay.
  static constexpr double narrowing = 2;

  // What a step asks of every finite vertex, in finite-vertex order, and
  // what becomes of the copies. A copy that leaves stays where it is during
  // the move, where no other target can meet it, and goes after it. Kept
  // from step to step for its storage: at ten million generators fresh
  // targets would fault in 80 MB on every step.
  struct Step {
    std::vector<Point> targets;
    std::vector<std::size_t> copy_places;  // positions of the copies among all vertices
    std::vector<Point> copy_points;        // where each recorded copy should be after the move
    std::vector<bool> leaving;             // of each recorded copy
    std::vector<Copy> entering;            // no vertex yet
    std::vector<Point> entering_points;
  };

  double band = 0;
  double wanted = 0;  // the band the circles last placed asked for
  std::size_t placed = 0;
  std::vector<Copy> copies;  // in order of original, then shift
  Step step;
};

#endif
