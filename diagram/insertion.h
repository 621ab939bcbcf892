#ifndef PLENKO_INSERTION_H
#define PLENKO_INSERTION_H

template <class Gt, class Tds>
typename Plenko<Gt, Tds>::Vertex_handle Plenko<Gt, Tds>::insert(const Point& p, Face_handle start)
{
  ++changes;
  return Base::insert(p, start);
}

template <class Gt, class Tds>
template <class InputIterator>
std::ptrdiff_t Plenko<Gt, Tds>::insert(InputIterator first, InputIterator last)
{
  ++changes;
  return Base::insert(first, last);
}

template <class Gt, class Tds>
void Plenko<Gt, Tds>::remove(Vertex_handle v)
{
  ++changes;
  Base::remove(v);
}

template <class Gt, class Tds>
void Plenko<Gt, Tds>::clear()
{
  ++changes;
  Base::clear();
}

#endif
