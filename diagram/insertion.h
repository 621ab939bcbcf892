#ifndef PLENKO_INSERTION_H
#define PLENKO_INSERTION_H

// A vertex inserted or removed on its own may take a place in the vertex
// order far from its neighbours in the plane. In a periodic domain a point
// placed outside the period goes in wrapped, and the halo follows the
// generators: one generator's copies with it, many at once by placing the
// halo again.

// A rectangle takes a point anywhere, to be clipped with its cell; the
// torus wraps it into the period.
template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Point Plenko<Gt, Tds>::placed(const Point& p) const
{
  return the_domain.kind == Domain::periodic ? confined_point(the_domain, p) : p;
}

template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Vertex_handle Plenko<Gt, Tds>::insert(const Point& p, Face_handle start)
{
  ++changes;
  generators_in_spatial_order = false;
  if (the_domain.bounded())
    return Base::insert(p, start);
  if (halo.edits_locally(*this)) {
    const auto [v, complete] = halo.insert_generator(*this, the_domain, placed(p), start);
    if (!complete)
      place_halo_afresh();
    return v;
  }
  lift_halo();
  const Vertex_handle v = Base::insert(placed(p));
  place_halo();
  return v;
}

template <class Gt, class Tds>
template <class InputIterator>
std::ptrdiff_t Plenko<Gt, Tds>::insert(InputIterator first, InputIterator last)
{
  ++changes;
  generators_in_spatial_order = false;
  if (the_domain.bounded())
    return Base::insert(first, last);
  std::vector<Point> points;
  for (; first != last; ++first)
    points.push_back(placed(*first));
  lift_halo();
  const std::ptrdiff_t added = Base::insert(points.begin(), points.end());
  place_halo();
  return added;
}

template <class Gt, class Tds>
void Plenko<Gt, Tds>::remove(Vertex_handle v)
{
  ++changes;
  generators_in_spatial_order = false;
  if (the_domain.bounded()) {
    Base::remove(v);
    return;
  }
  const Vertex_handle g =
      is_copy(v) ? nearest_generator(confined_point(the_domain, v->point())) : v;
  if (halo.edits_locally(*this)) {
    if (!halo.remove_generator(*this, the_domain, g))
      place_halo_afresh();
    return;
  }
  lift_halo();
  Base::remove(g);
  place_halo();
}

template <class Gt, class Tds>
void Plenko<Gt, Tds>::clear()
{
  ++changes;
  generators_in_spatial_order = true;
  restart_measures();
  Base::clear();
  halo.forget();
}

#endif
