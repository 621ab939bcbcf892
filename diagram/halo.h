#ifndef PLENKO_HALO_H
#define PLENKO_HALO_H

#include "diagram/band_hints.h"
#include "diagram/halo_circles.h"
#include "diagram/halo_fence.h"
#include "diagram/period.h"
#include "diagram/spatial_order.h"
#include "diagram/work_shares.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

// THE HALO of a periodic diagram: copies of the generators that lie within
// a band along each side, placed across the opposite side, inside the same
// triangulation. A generator's cell is then complete when every empty
// circle of its faces lies where all copies are present: the period
// widened by the band on every side. Nothing here rests on a guessed band:
// after the copies are placed or moved the cells are shown complete, by
// their circles or by how little the generators moved, and the band is
// widened until they all fit. Beyond the band a fence of fixed points
// keeps the hull still.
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
  Halo(const Halo& other)
      : band(other.band), wanted(other.wanted), radius_bound(other.radius_bound),
        placed(other.placed)
  {
  }
  Halo& operator=(const Halo& other)
  {
    band = other.band;
    wanted = other.wanted;
    radius_bound = other.radius_bound;
    placed = other.placed;
    copies.clear();
    fence.clear();
    return *this;
  }
  Halo(Halo&&) = default;
  Halo& operator=(Halo&&) = default;

  // Copies for the generators of t, whose domain is periodic, in a band as
  // wide as `least_band` or as the circles last measured ask for, whichever
  // is wider: a band follows the diagram as it relaxes, down as well as up,
  // and each placement is checked. A circle through a generator reaches no
  // further beyond the period than its diameter; a band wider than the
  // diameters lets steps be proven complete by how far they move, below.
  void place(DT& t, const Domain& domain, double least_band)
  {
    local_edits_left = t.number_of_vertices() / 4;
    band = std::min(std::max(wanted, least_band), widest_band(domain));
    for (;;) {
      insert_copies(t, domain);
      insert_fence(t, domain, least_band / 2);
      const Halo_circles circles = halo_circles(t, domain);
      measured(circles);
      if (circles.reach < band || band >= widest_band(domain))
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
    fence.clear();
    placed = 0;
  }

  // After the triangulation was cleared: a new set of generators finds the
  // band it needs afresh.
  void forget()
  {
    band = 0;
    wanted = 0;
    radius_bound = 0;
    placed = 0;
    local_edits_left = 0;
    copies.clear();
    fence.clear();
  }
  double width() const { return band; }
  std::size_t size() const { return placed; }

  // ONE GENERATOR AT A TIME, with its copies alone: a drag or a source
  // changes a few cells, and placing the whole halo again would cost as
  // much as the diagram is large. The band stays, and with it the copies of
  // every other generator, while the circles of the faces that changed fit
  // in it; so the copies are those a full placement in this band gives.
  // After as many edits as a quarter of the generators the halo is placed
  // afresh all the same, so that the band follows what they ask for now.
  //
  // Whether the records name every copy and post of t, so that an edit can
  // stay local.
  bool edits_locally(const DT& t) const;
  // Inserts the generator at p, in the period, and its copies; returns its
  // vertex, and false where the halo must be placed afresh: where a circle
  // that changed outgrows the band, or a copy met a vertex already there.
  std::pair<Vertex_handle, bool> insert_generator(DT& t, const Domain& domain, const Point& p,
                                                  typename DT::Face_handle start);
  // Removes the generator g and its copies; false as for insertion.
  bool remove_generator(DT& t, const Domain& domain, Vertex_handle g);

  // Plans the step that moves the generators of t to `targets`, in
  // generator order, and every copy with its original; false where the
  // records do not match t and the copies must be placed afresh. t is not
  // changed.
  bool plan_step(const DT& t, const Domain& domain, const std::vector<Point>& targets)
  {
    return copies.size() + fence.size() == placed && plan_copies(domain, targets) &&
           all_targets(t, domain, targets);
  }

  // The planned step's target of every finite vertex, in finite-vertex order.
  const std::vector<Point>& step_targets() const { return step.targets; }

  // After the move: how far the generators moved, from `before`, given for
  // every vertex as the step's targets are, which is left with the
  // generators' entries alone. A copy moves as far as its original, or not
  // at all, so the longest move is taken over every vertex, on every core.
  void finish_move(std::vector<Point>& before, const Domain& domain)
  {
    const std::size_t smallest_share = 50000;
    std::vector<double> longest(number_of_pieces(before.size(), smallest_share), 0.0);
    share_out(before.begin(), before.end(), before.size(), smallest_share,
              [&](auto p, auto end, std::size_t k, std::size_t piece) {
                for (; p != end; ++p, ++k) {
                  const Offset o = offset(domain, double(step.targets[k].x()) - p->x(),
                                          double(step.targets[k].y()) - p->y());
                  longest[piece] = std::max(longest[piece], o.x * o.x + o.y * o.y);
                }
              });
    step.moved_by = std::sqrt(*std::max_element(longest.begin(), longest.end()));
    leave_generators_alone(before);
  }

  // `before`, given for every vertex as the step's targets are, left with
  // the generators' entries alone, unless it already was.
  void leave_generators_alone(std::vector<Point>& before) const
  {
    if (before.size() != step.targets.size())
      return;
    auto kept = before.begin();
    std::size_t k = 0;
    for (const std::size_t place : step.copy_places) {
      kept = std::copy(before.begin() + std::ptrdiff_t(k),
                       before.begin() + std::ptrdiff_t(place), kept);
      k = place + 1;
    }
    before.erase(std::copy(before.begin() + std::ptrdiff_t(k), before.end(), kept), before.end());
  }

  // After t moved as planned: the copies that left are removed and those
  // that entered are inserted. Where the move did not go as planned, as
  // where targets met and vertices merged, the copies are placed afresh.
  //
  // Then every cell must be shown complete. Take any empty circle of the
  // periodic points after the step, centred at c with radius r, through a
  // generator g. The point u nearest c before the step is some generator's
  // copy or the generator itself, and c lies in u's cell, so within R of
  // u, where R bounds the radius of every circle through a generator before
  // the step. With every point moved by at most d, u now lies within R + d
  // of c, and so r <= R + d, and the circle lies within 2 (R + d) of g, in
  // the period. While that is less than the band, every cell is complete
  // without a face being read, and R + d bounds the radii for the next
  // step. Otherwise every circle is measured, which gives R afresh, and
  // the copies are placed again where the band no longer fits them, where
  // it falls short of the diameters, or where it is much wider than they
  // ask for: so few copies come and go from one step to the next.
  void settle(DT& t, const Domain& domain, double least_band)
  {
    if (!moved_as_planned(t) || !enter_and_leave(t, domain)) {
      place_afresh(t, domain, least_band);
      return;
    }
    radius_bound += step.moved_by + rounding(domain);
    if (2 * radius_bound < band)
      return;
    const Halo_circles circles = halo_circles(t, domain);
    measured(circles);
    const bool can_widen = band < widest_band(domain);
    const bool fits = circles.reach < band && 2 * circles.radius < band;
    if ((!fits && can_widen) || narrowing * std::max(wanted, least_band) < band)
      place_afresh(t, domain, least_band);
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
  // the records' order, and where each goes; read in pieces on every core.
  // False where a point lies beyond the period.
  template <class Point_iterator>
  bool copies_asked_for(const Domain& domain, Point_iterator first, Point_iterator last,
                        std::size_t count, std::vector<Copy>& asked, std::vector<Point>& at) const
  {
    const std::size_t smallest_share = 50000;
    std::vector<std::vector<Copy>> asked_in(number_of_pieces(count, smallest_share));
    std::vector<std::vector<Point>> at_in(asked_in.size());
    std::vector<char> beyond(asked_in.size(), false);
    share_out(first, last, count, smallest_share,
              [&](Point_iterator p, Point_iterator end, std::size_t k, std::size_t piece) {
                for (; p != end; ++p, ++k)
                  if (near_a_side(domain, *p)) {
                    beyond[piece] |= !in_period(domain, *p);
                    for_each_copy(domain, *p, [&](Shift s, const Point& q) {
                      asked_in[piece].push_back(Copy{Vertex_handle(), k, s});
                      at_in[piece].push_back(q);
                    });
                  }
              });
    asked.clear();
    at.clear();
    for (std::size_t piece = 0; piece < asked_in.size(); ++piece) {
      asked.insert(asked.end(), asked_in[piece].begin(), asked_in[piece].end());
      at.insert(at.end(), at_in[piece].begin(), at_in[piece].end());
    }
    return std::find(beyond.begin(), beyond.end(), true) == beyond.end();
  }

  void insert_copies(DT& t, const Domain& domain)
  {
    std::vector<Copy> asked;
    std::vector<Point> points;
    copies_asked_for(domain, t.points_begin(), t.points_end(), t.number_of_vertices(), asked,
                     points);
    copies.clear();
    insert_in_spatial_order(t, asked, points);
    placed = copies.size();
  }

  void insert_fence(DT& t, const Domain& domain, double spacing)
  {
    fence.clear();
    typename DT::Face_handle hint;
    for (const Point& p : fence_points<Point>(domain, band, spacing)) {
      const std::size_t count = t.number_of_vertices();
      const Vertex_handle v = t.insert(p, hint);
      hint = v->face();
      if (t.number_of_vertices() > count)  // posts that round to one point stand once
        fence.push_back(v);
    }
    placed += fence.size();
  }

  // Inserts each copy at its point in spatial order, each located from the
  // one before, and records those that made a new vertex. One that met a
  // vertex already there makes none and is not recorded: the next step asks
  // for it again, meets that vertex again, and places the copies afresh.
  void insert_in_spatial_order(DT& t, std::vector<Copy>& asked, const std::vector<Point>& points)
  {
    typename DT::Face_handle hint;
    for (const std::size_t k : spatial_order<typename DT::Geom_traits>(points)) {
      const Vertex_handle v = insert_copy(t, asked[k], points[k], hint);
      if (v != Vertex_handle())
        hint = v->face();
    }
    std::sort(copies.begin(), copies.end(), before_in_order);
  }

  // The new vertex, recorded, or none where p met a vertex already there.
  Vertex_handle insert_copy(DT& t, Copy copy, const Point& p, typename DT::Face_handle hint)
  {
    const std::size_t count = t.number_of_vertices();
    copy.vertex = t.insert(p, hint);
    if (t.number_of_vertices() == count)
      return Vertex_handle();
    copies.push_back(copy);
    return copy.vertex;
  }

  // Which recorded copies stay, and where they go, which leave and which
  // enter: records and copies asked for are both in order of original and
  // shift, and are read side by side. False where a target lies beyond the
  // period.
  bool plan_copies(const Domain& domain, const std::vector<Point>& targets)
  {
    std::vector<Copy> asked;
    std::vector<Point> at;
    if (!copies_asked_for(domain, targets.begin(), targets.end(), targets.size(), asked, at))
      return false;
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
    return true;
  }

  // The targets of all finite vertices: a generator's own, a copy's where
  // its plan puts it, a post of the fence its own point. The copies are
  // found in one walk, and the generators' targets run between them, copied
  // on every core. False where t holds other generators or copies than the
  // records and `targets` tell.
  bool all_targets(const DT& t, const Domain& domain, const std::vector<Point>& targets)
  {
    const std::size_t count = t.number_of_vertices(), smallest_share = 50000;
    if (count != targets.size() + copies.size() + fence.size())
      return false;
    std::vector<std::pair<Vertex_handle, std::size_t>> by_vertex;
    for (std::size_t c = 0; c < copies.size(); ++c)
      by_vertex.emplace_back(copies[c].vertex, c);
    for (const Vertex_handle v : fence)
      by_vertex.emplace_back(v, no_copy);
    std::sort(by_vertex.begin(), by_vertex.end());
    step.copy_places.clear();
    std::vector<Point> copy_targets;
    std::size_t k = 0;
    for (auto v = t.finite_vertices_begin(); v != t.finite_vertices_end(); ++v, ++k)
      if (!in_period(domain, v->point())) {
        const auto c = std::lower_bound(by_vertex.begin(), by_vertex.end(),
                                        std::make_pair(Vertex_handle(v), std::size_t(0)));
        if (c == by_vertex.end() || c->first != Vertex_handle(v))
          return false;
        step.copy_places.push_back(k);
        copy_targets.push_back(c->second == no_copy ? v->point() : step.copy_points[c->second]);
      }
    if (step.copy_places.size() != copies.size() + fence.size())
      return false;
    step.targets.resize(count);
    share_out(step.targets.begin(), step.targets.end(), count, smallest_share,
              [&](auto first, auto last, std::size_t i, std::size_t) {
                interleave(targets, copy_targets, first, last, i);
              });
    return true;
  }

  // The targets of vertices i onwards, up to `last`: the copies' at their
  // places, the generators' in order between them.
  template <class Iterator>
  void interleave(const std::vector<Point>& targets, const std::vector<Point>& copy_targets,
                  Iterator out, Iterator last, std::size_t i) const
  {
    const auto& places = step.copy_places;
    std::size_t c = std::size_t(std::lower_bound(places.begin(), places.end(), i) - places.begin());
    auto generator = targets.begin() + std::ptrdiff_t(i - c);
    while (out != last) {
      const std::size_t run =
          std::min<std::size_t>(last - out, (c < places.size() ? places[c] : SIZE_MAX) - i);
      out = std::copy(generator, generator + std::ptrdiff_t(run), out);
      generator += std::ptrdiff_t(run);
      i += run;
      if (out != last) {
        *out++ = copy_targets[c++];
        ++i;
      }
    }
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

  // False where a copy that entered met a vertex already there. Each is
  // located from a copy near it in the band.
  bool enter_and_leave(DT& t, const Domain& domain)
  {
    Band_hints<DT> hints(domain, band);
    std::vector<Copy> staying;
    for (std::size_t c = 0; c < copies.size(); ++c)
      if (step.leaving[c])
        t.remove(copies[c].vertex);
      else {
        staying.push_back(copies[c]);
        hints.keep(copies[c].vertex);
      }
    copies.swap(staying);
    bool all_new = true;
    for (std::size_t e = 0; e < step.entering.size(); ++e) {
      const Point& p = step.entering_points[e];
      const Vertex_handle v = insert_copy(t, step.entering[e], p, hints.near(p));
      if (v == Vertex_handle())
        all_new = false;
      else
        hints.keep(v);
    }
    std::sort(copies.begin(), copies.end(), before_in_order);
    placed = copies.size() + fence.size();
    return all_new;
  }

  // Room above the circles last measured, so that a band fits the next
  // steps' circles as well, which move little.
  static constexpr double margin = 1.25;
  // How many times wider than asked a band may stay.
  static constexpr double narrowing = 2;

  void measured(const Halo_circles& circles)
  {
    radius_bound = circles.radius;
    wanted = 2 * margin * circles.radius;
  }

  // The most a copy's point can stray from an exact translation of its
  // original by rounding to float, twice over: before and after a step.
  double rounding(const Domain& domain) const
  {
    return 4 * std::ldexp(std::max(1.0, domain.height) + band, -24);
  }

  void place_afresh(DT& t, const Domain& domain, double least_band)
  {
    lift(t, domain);
    place(t, domain, least_band);
  }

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
    double moved_by = 0;                   // the longest move of a generator, across the sides
  };

  // Local edits: the records renumbered around one original, the copies of
  // one generator, and the circles of the faces an edit made.
  void renumber_from(std::size_t original, std::ptrdiff_t by);
  bool insert_copies_of(DT& t, const Domain& domain, Vertex_handle g, std::size_t original,
                        std::vector<Vertex_handle>& inserted);
  typename DT::Face_handle near_the_band(const Point& p) const;
  bool circles_fit_around(const DT& t, const Domain& domain,
                          const std::vector<Vertex_handle>& vertices);
  void records_lost(const DT& t, const Domain& domain);

  double band = 0;
  double wanted = 0;        // the band the circles last measured asked for
  double radius_bound = 0;  // of every circle through a generator
  std::size_t placed = 0;
  std::size_t local_edits_left = 0;
  std::vector<Copy> copies;  // in order of original, then shift
  std::vector<Vertex_handle> fence;
  static constexpr std::size_t no_copy = std::size_t(-1);
  Step step;
};

#include "diagram/halo_edits.h"

#endif
