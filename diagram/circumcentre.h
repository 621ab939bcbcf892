#ifndef PLENKO_CIRCUMCENTRE_H
#define PLENKO_CIRCUMCENTRE_H

// The circumcentre of the triangle (p, q, r) in double precision, from the
// float corners: with q and r taken relative to p,
//
//     c = p + (r_y |q|^2 - q_y |r|^2, q_x |r|^2 - r_x |q|^2) / (2 q x r)
//
// Differences of floats are exact in double, so the denominator of a nearly
// flat triangle keeps its sign and the centre lands far away, where the
// float construction would divide by zero or overflow.
struct Circumcentre {
  double x, y;
};

// A Voronoi vertex as the double circumcentre it was rounded from, read like
// a point: the moments about a generator are taken from these, since the
// rounding of the corners to float would otherwise swamp the last steps of a
// minimisation.
struct Exact_corner {
  Circumcentre c;
  double x() const { return c.x; }
  double y() const { return c.y; }
};

template <class Point>
Circumcentre circumcentre(const Point& p, const Point& q, const Point& r)
{
  const double qx = double(q.x()) - p.x(), qy = double(q.y()) - p.y();
  const double rx = double(r.x()) - p.x(), ry = double(r.y()) - p.y();
  const double q2 = qx * qx + qy * qy, r2 = rx * rx + ry * ry;
  const double den = 2 * (qx * ry - qy * rx);
  return {p.x() + (ry * q2 - qy * r2) / den, p.y() + (qx * r2 - rx * q2) / den};
}

// The circumcentre rounded to a float point when it lies in the closed
// rectangle [0,1] x [0,height], and unrounded in `exact`; false otherwise,
// which keeps huge centres away from float.
template <class Point>
bool circumcentre_in_domain(const Point& p, const Point& q, const Point& r, double height,
                            Point& centre, Exact_corner& exact)
{
  const Circumcentre c = circumcentre(p, q, r);
  if (!(0 <= c.x && c.x <= 1 && 0 <= c.y && c.y <= height))
    return false;
  centre = Point(static_cast<float>(c.x), static_cast<float>(c.y));
  exact = Exact_corner{c};
  return true;
}

#endif
