#ifndef PLENKO_DELAUNAY_FLIPS_H
#define PLENKO_DELAUNAY_FLIPS_H

#include <new>
#include <vector>

// Whether the edge opposite corner i of f fails the empty-circle test: both
// faces beside it are finite and the far corner of the neighbour lies
// strictly inside f's circumcircle. Points on the circle pass, so flips end
// on co-circular points.
template <class DT>
bool breaks_empty_circle(const DT& t, typename DT::Face_handle f, int i)
{
  const typename DT::Face_handle n = f->neighbor(i);
  if (t.is_infinite(f) || t.is_infinite(n))
    return false;
  const typename DT::Point& far = n->vertex(n->index(f))->point();
  return t.geom_traits().side_of_oriented_circle_2_object()(
             f->vertex(0)->point(), f->vertex(1)->point(), f->vertex(2)->point(), far) ==
         CGAL::ON_POSITIVE_SIDE;
}

// Whether `v` has room for `more` items, made if memory allows.
template <class T>
bool room_for(std::vector<T>& v, std::size_t more) noexcept
{
  if (v.capacity() - v.size() >= more)
    return true;
  try {
    v.reserve(2 * v.capacity() + more);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Every failing edge flipped, in sweeps over all faces until one flips
// none: many times the work of following suspects, but it needs no memory.
template <class DT>
void flip_everywhere(DT& t)
{
  for (bool flipped = true; flipped;) {
    flipped = false;
    for (auto f = t.all_faces_begin(); f != t.all_faces_end(); ++f)
      for (int i = 0; i < 3; ++i)
        if (breaks_empty_circle(t, f, i)) {
          t.flip(f, i);
          flipped = true;
        }
  }
}

// Lawson's flips: every edge that fails the empty-circle test is flipped
// until none is left. In a triangulation with a convex hull this ends in a
// Delaunay triangulation. `suspects` must hold every failing edge; a flip
// can only make the four edges around it fail, so those are suspected next:
//
//          c                      c       before: f = a b c, n = c b d
//        / | \                  / n \     after:  f = a b d, n = d c a
//       a f|n d     ---->       a --- d
//        \ | /                  \ f /     suspects: a-b, b-d, d-c, c-a
//          b                      b
//
// An edge is kept as a face and the index of the corner opposite it; flips
// keep every face, so a suspect stays a real edge, perhaps another one, and
// is simply tested again. Once flips have begun the triangulation is whole
// only at their end, so where memory for more suspects runs out the flips
// go on over every face instead.
template <class DT>
void restore_delaunay(DT& t, std::vector<typename DT::Edge>& suspects)
{
  while (!suspects.empty()) {
    const typename DT::Face_handle f = suspects.back().first;
    const int i = suspects.back().second;
    suspects.pop_back();
    if (!breaks_empty_circle(t, f, i))
      continue;
    const typename DT::Face_handle n = f->neighbor(i);
    const int ni = n->index(f);
    t.flip(f, i);
    if (!room_for(suspects, 4)) {
      suspects.clear();
      flip_everywhere(t);
      return;
    }
    suspects.emplace_back(f, i);
    suspects.emplace_back(f, DT::cw(i));
    suspects.emplace_back(n, ni);
    suspects.emplace_back(n, DT::cw(ni));
  }
}

#endif
