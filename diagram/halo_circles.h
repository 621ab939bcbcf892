#ifndef PLENKO_HALO_CIRCLES_H
#define PLENKO_HALO_CIRCLES_H

#include "diagram/circumcentre.h"
#include "diagram/period.h"
#include "diagram/work_shares.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The empty circles of the faces with a generator among their corners, in a
// periodic triangulation with its halo: how far beyond the period they
// reach, and the largest radius among them. Both are infinite where such a
// face is infinite. The copies make every cell complete when the reach is
// less than the band.
struct Halo_circles {
  double reach = 0, radius = 0;
};

// The same, read face by face, with the radius squared: the root is taken
// once, of the largest.
struct Face_circles {
  double reach = 0, radius_squared = 0;
};

inline Face_circles widest(const Face_circles& a, const Face_circles& b)
{
  return {std::max(a.reach, b.reach), std::max(a.radius_squared, b.radius_squared)};
}

// The infinite vertex stands outside every period.
template <class DT, class Face_iterator>
typename DT::Point halo_corner(const DT& t, Face_iterator f, int i)
{
  const auto v = f->vertex(i);
  return t.is_infinite(v) ? typename DT::Point(-1, -1) : v->point();
}

// Most circles stay well inside the period: they are told so by squares,
// without a root.
template <class DT, class Face_iterator>
Face_circles face_circle(const DT& t, const Domain& domain, Face_iterator f)
{
  const bool has_generator = in_period(domain, halo_corner(t, f, 0)) ||
                             in_period(domain, halo_corner(t, f, 1)) ||
                             in_period(domain, halo_corner(t, f, 2));
  if (!has_generator)
    return {};
  if (t.is_infinite(f))
    return {HUGE_VAL, HUGE_VAL};
  const auto& p = f->vertex(0)->point();
  const Circumcentre c = circumcentre(p, f->vertex(1)->point(), f->vertex(2)->point());
  const double dx = c.x - p.x(), dy = c.y - p.y(), r2 = dx * dx + dy * dy;
  const double room = std::min({c.x, 1 - c.x, c.y, domain.height - c.y});
  if (room > 0 && r2 < room * room)
    return {0, r2};
  const double r = std::sqrt(r2);
  return {std::max({0.0, r - c.x, c.x + r - 1, r - c.y, c.y + r - domain.height}), r2};
}

// Every face is read, shared out over the cores: the band's correctness
// rests on this.
template <class DT>
Halo_circles halo_circles(const DT& t, const Domain& domain)
{
  const std::size_t count = t.tds().number_of_faces(), smallest_share = 50000;
  std::vector<Face_circles> found(number_of_pieces(count, smallest_share));
  share_out(t.all_faces_begin(), t.all_faces_end(), count, smallest_share,
            [&](auto f, auto end, std::size_t, std::size_t piece) {
              for (; f != end && found[piece].reach < HUGE_VAL; ++f)
                found[piece] = widest(found[piece], face_circle(t, domain, f));
            });
  Face_circles all;
  for (const Face_circles& piece : found)
    all = widest(all, piece);
  return {all.reach, std::sqrt(all.radius_squared)};
}

#endif
