#ifndef PLENKO_INSERTION_H
#define PLENKO_INSERTION_H

// A vertex inserted or removed on its own may take a place in the vertex
// order far from its neighbours in the plane.

template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Vertex_handle Plenko<Gt, Tds>::insert(const Point& p, Face_handle start)
{
  ++changes;
  generators_in_spatial_order = false;
  return Base::insert(p, start);
}

template <class Gt, class Tds>
template <class InputIterator>
std::ptrdiff_t Plenko<Gt, Tds>::insert(InputIterator first, InputIterator last)
{
  ++changes;
  generators_in_spatial_order = false;
  return Base::insert(first, last);
}

template <class Gt, class Tds>
void Plenko<Gt, Tds>::remove(Vertex_handle v)
{
  ++changes;
  generators_in_spatial_order = false;
  Base::remove(v);
}

template <class Gt, class Tds>
void Plenko<Gt, Tds>::clear()
{
  ++changes;
  generators_in_spatial_order = true;
  restart_measures();
  Base::clear();
}

#endif
