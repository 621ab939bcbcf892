#ifndef PLENKO_MOVING_POINTS_H
#define PLENKO_MOVING_POINTS_H

#include "diagram/delaunay_flips.h"
#include "diagram/folds.h"
#include "diagram/spatial_order.h"
#include "diagram/vertex_positions.h"
#include "diagram/with_neighbours.h"
#include "diagram/work_progress.h"
#include "diagram/work_shares.h"

#include <CGAL/assertions.h>

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

// DISPLACEMENT of every vertex at once.
//
// Late in a relaxation every generator moves a small part of its cell's
// width and the triangulation barely changes, so rebuilding it wastes most
// of the work. Instead every vertex takes its new point in place; the few
// whose move folds a face are put back for a while, flips restore the
// empty-circle property, and only then are those few removed and inserted
// at their new points.
//
// Afterwards t is the Delaunay triangulation of the targets, the vertex that
// was i-th in finite-vertex order having moved to targets[i]; targets that
// coincide leave one vertex, as inserting them would. Vertex handles stay
// valid, except those of vertices that had to be removed and inserted again.

// A vertex put back for a while, with its position in finite-vertex order.
template <class DT>
struct Held_vertex {
  std::size_t index;
  typename DT::Vertex_handle vertex;
};

template <class DT>
struct Face_scan {
  std::vector<typename DT::Vertex_handle> folded;  // corners of folded faces
  std::vector<typename DT::Edge> suspects;         // edges that fail the empty-circle test
};

// Sets each vertex's point to its target; `before` gets the points it had.
// Its storage is reused: at ten million generators a fresh vector would
// fault in 80 MB on every step. The vertices are shared out over the cores,
// each touched by one of them.
template <class DT>
void take_new_points(DT& t, const std::vector<typename DT::Point>& targets,
                     std::vector<typename DT::Point>& before)
{
  before.resize(targets.size());
  share_out(t.finite_vertices_begin(), t.finite_vertices_end(), targets.size(), 100000,
            [&](auto v, auto end, std::size_t i, std::size_t) {
              for (; v != end; ++v, ++i) {
                before[i] = v->point();
                v->set_point(targets[i]);
              }
            });
}

// Whether f owns its edge opposite corner i, of the two faces beside it: the
// one in which the edge, taken counter-clockwise, runs from the
// lexicographically lesser end to the greater. Points, not addresses,
// decide, so the order in which edges are found and flipped, and with it
// the triangulation chosen among co-circular points, does not depend on
// where the heap put each face.
template <class DT>
bool owns_edge(typename DT::Face_handle f, int i)
{
  const typename DT::Point& from = f->vertex(DT::ccw(i))->point();
  const typename DT::Point& to = f->vertex(DT::cw(i))->point();
  return from.x() < to.x() || (from.x() == to.x() && from.y() < to.y());
}

template <class DT>
void scan_face(const DT& t, typename DT::Face_handle f, Face_scan<DT>& found)
{
  if (t.is_infinite(f))
    return;
  add_if_folded(t, f, found.folded);
  for (int i = 0; i < 3; ++i)
    if (owns_edge<DT>(f, i) && breaks_empty_circle(t, f, i))  // each edge once
      found.suspects.emplace_back(f, i);
}

// Every face and edge tested, the faces shared out over the cores: nothing
// changes while they are read. Once asked to stop, the pieces not yet begun
// are left out.
template <class DT>
Face_scan<DT> scan_faces(const DT& t, const Work_progress* progress = nullptr)
{
  const std::size_t count = t.tds().number_of_faces(), smallest_share = 50000;
  std::vector<Face_scan<DT>> pieces(number_of_pieces(count, smallest_share));
  share_out(t.all_faces_begin(), t.all_faces_end(), count, smallest_share,
            [&](auto f, auto end, std::size_t, std::size_t piece) {
              if (stop_requested(progress))
                return;
              for (; f != end; ++f)
                scan_face(t, f, pieces[piece]);
            });
  // In the order of the faces, whichever thread found what: the order of
  // the flips decides between co-circular triangulations.
  Face_scan<DT> all = std::move(pieces.front());
  for (std::size_t p = 1; p < pieces.size(); ++p) {
    all.folded.insert(all.folded.end(), pieces[p].folded.begin(), pieces[p].folded.end());
    all.suspects.insert(all.suspects.end(), pieces[p].suspects.begin(), pieces[p].suspects.end());
  }
  return all;
}

// Puts every vertex of `folded` that moved back at its point from `before`,
// adds it to `held` in finite-vertex order and returns how many it put back.
template <class DT>
std::size_t put_back(const std::vector<typename DT::Point>& before,
                     const std::vector<typename DT::Vertex_handle>& folded,
                     const Vertex_positions<DT>& positions, std::vector<Held_vertex<DT>>& held)
{
  const std::size_t held_before = held.size();
  for (const typename DT::Vertex_handle v : folded) {
    const std::size_t i = positions[v];
    if (v->point() != before[i]) {
      v->set_point(before[i]);
      held.push_back({i, v});
    }
  }
  std::sort(held.begin() + held_before, held.end(),
            [](const Held_vertex<DT>& a, const Held_vertex<DT>& b) { return a.index < b.index; });
  return held.size() - held_before;
}

// Puts back vertices until nothing is folded, and suspects every edge whose
// test involves a vertex put back. Each round puts back at least one vertex
// of every fold, since a face whose corners are all back where they were is
// as it was; so this ends, at the latest with every vertex back. The next
// round's folds lie around this round's, so the walk that finds where the
// folded vertices stand also finds their neighbours, and usually serves
// every round.
template <class DT>
std::vector<Held_vertex<DT>> put_back_folds(DT& t, const std::vector<typename DT::Point>& before,
                                            Face_scan<DT>& scan)
{
  std::vector<Held_vertex<DT>> held;
  std::vector<typename DT::Vertex_handle> folded = std::move(scan.folded);
  add_hull_folds(t, folded);
  Vertex_positions<DT> positions;
  while (!folded.empty()) {
    if (!positions.knows_all(folded))
      positions = Vertex_positions<DT>(t, with_neighbours(t, folded));
    const std::size_t first_new = held.size();
    const std::size_t count = put_back(before, folded, positions, held);
    CGAL_assertion(count > 0);
    folded.clear();
    for (std::size_t k = first_new; k < first_new + count; ++k) {
      const auto first = t.incident_faces(held[k].vertex);
      auto f = first;
      do {
        add_if_folded(t, f, folded);
        for (int i = 0; i < 3; ++i)
          scan.suspects.emplace_back(f, i);
      } while (++f != first);
    }
    add_hull_folds(t, folded);
  }
  return held;
}

// What moving the held vertices takes, made ready before the first flip:
// from there on a lack of memory could leave the triangulation half
// changed.
template <class DT>
struct Held_moves {
  explicit Held_moves(std::size_t held)
  {
    stuck.reserve(held);
    points.reserve(held);
    suspects.reserve(18 * held);  // the edges of six faces around each
  }
  std::vector<typename DT::Vertex_handle> stuck;
  std::vector<typename DT::Point> points;
  std::vector<typename DT::Edge> suspects;
  bool all_suspected = true;
};

// Moves v to p if no face around it folds there, and suspects the edges
// whose test v takes part in. A vertex on the hull stays: its move may
// change the hull.
template <class DT>
bool moved_in_place(DT& t, typename DT::Vertex_handle v, const typename DT::Point& p,
                    Held_moves<DT>& moves)
{
  const typename DT::Point before = v->point();
  v->set_point(p);
  const auto first = t.incident_faces(v);
  auto f = first;
  do {
    if (t.is_infinite(f) || folded(t, f)) {
      v->set_point(before);
      return false;
    }
  } while (++f != first);
  do {
    if (!room_for(moves.suspects, 3))
      moves.all_suspected = false;
    else
      for (int i = 0; i < 3; ++i)
        moves.suspects.emplace_back(f, i);
  } while (++f != first);
  return true;
}

// A vertex near each of `points`, found by walks from one point to the next
// in spatial order: where an insertion starts its own walk. A vertex moved
// across the diagram, as one wrapping across a side of the torus, is
// otherwise looked for from wherever the triangulation starts, a walk across
// all of it.
template <class DT>
std::vector<typename DT::Vertex_handle> vertices_near(const DT& t,
                                                      const std::vector<typename DT::Point>& points)
{
  std::vector<typename DT::Vertex_handle> near(points.size());
  typename DT::Face_handle f;
  for (const std::size_t i : spatial_order<typename DT::Geom_traits>(points)) {
    f = t.locate(points[i], f);
    const int corner = t.is_infinite(f->vertex(0)) ? 1 : 0;
    near[i] = f->vertex(corner);
  }
  return near;
}

// Once the others have moved, most vertices held back can follow in place.
// The rest are removed first and then inserted at their targets: one may
// still stand where another one's target lies. The library reuses the
// places of removed vertices last-removed first, so inserting the targets in
// the reverse order keeps every vertex at its place in finite-vertex order,
// unless targets coincide: whoever numbers the generators, as a minimiser
// that remembers earlier steps does, can go on doing so.
template <class DT>
void move_held_vertices(DT& t, const std::vector<typename DT::Point>& targets,
                        const std::vector<Held_vertex<DT>>& held, Held_moves<DT>& moves)
{
  for (const Held_vertex<DT>& h : held)
    if (!moved_in_place(t, h.vertex, targets[h.index], moves)) {
      moves.stuck.push_back(h.vertex);
      moves.points.push_back(targets[h.index]);
    }
  if (moves.all_suspected)
    restore_delaunay(t, moves.suspects);
  else
    flip_everywhere(t);
  for (const auto v : moves.stuck)
    t.remove(v);
  const std::vector<typename DT::Point>& points = moves.points;
  if (t.dimension() < 2) {
    for (auto p = points.rbegin(); p != points.rend(); ++p)
      t.insert(*p);
    return;
  }
  std::vector<typename DT::Vertex_handle> near;
  try {
    near = vertices_near(t, points);
  } catch (const std::bad_alloc&) {
    // Without hints each insertion walks from wherever the triangulation starts.
  }
  for (std::size_t k = points.size(); k-- > 0;)
    t.insert(points[k], near.empty() ? typename DT::Face_handle() : near[k]->face());
}

// Until the first flip only points have changed, so a request to stop, or a
// lack of memory, up to there puts every vertex back at its point, and the
// triangulation is as it was.
template <class DT>
void put_all_back(DT& t, const std::vector<typename DT::Point>& before)
{
  auto point = before.begin();
  for (auto v = t.finite_vertices_begin(); v != t.finite_vertices_end(); ++v, ++point)
    v->set_point(*point);
}

// Thrown where memory ran out after the first flip, when the library may
// have failed halfway through removing or inserting a vertex: the
// triangulation has been built again from the points the vertices had, and
// every vertex handle is new.
struct Rebuilt_after_failure : std::bad_alloc {
};

// Returns false when asked to stop before the first flip, with nothing
// changed; `before` then holds the points the vertices had, in
// finite-vertex order. Where memory runs out the triangulation is left as
// it was and std::bad_alloc thrown: before the first flip with every vertex
// put back, after it as Rebuilt_after_failure.
template <class DT>
bool move_vertices(DT& t, const std::vector<typename DT::Point>& targets,
                   std::vector<typename DT::Point>& before,
                   const Work_progress* progress = nullptr)
{
  CGAL_precondition(t.dimension() == 2 && targets.size() == t.number_of_vertices());
  take_new_points(t, targets, before);
  Face_scan<DT> scan;
  std::vector<Held_vertex<DT>> held;
  std::optional<Held_moves<DT>> moves;
  try {
    scan = scan_faces(t, progress);
    if (!stop_requested(progress)) {
      held = put_back_folds(t, before, scan);
      moves.emplace(held.size());
    }
  } catch (...) {
    put_all_back(t, before);
    throw;
  }
  if (stop_requested(progress)) {
    put_all_back(t, before);
    return false;
  }
  try {
    restore_delaunay(t, scan.suspects);
    move_held_vertices(t, targets, held, *moves);
  } catch (...) {
    t.clear();
    t.insert(before.begin(), before.end());
    throw Rebuilt_after_failure();
  }
  return true;
}

#endif
