#ifndef PLENKO_CELLS_AHEAD_H
#define PLENKO_CELLS_AHEAD_H

// Reading a cell walks from face to face around its generator, and in a
// large triangulation each step waits on memory for the face before it.
// Asking for the faces of generators a little ahead, while the current
// cell is read, lets those waits overlap: the own face of the generator
// sixteen ahead, and the three faces beside the own face of the one eight
// ahead, which has arrived by then. The triangulation must have dimension 2.
// A weighed cell asks for the pixels around the generator eight ahead.
template <class Vertex_iterator>
class Cells_ahead {
public:
  Cells_ahead(Vertex_iterator first, Vertex_iterator last) : far(first), near(first), last(last)
  {
    for (int k = 0; k < 2 * distance; ++k)
      next();
  }

  // Called once for every generator read.
  void next()
  {
    if (far != last) {
      __builtin_prefetch(far->face().operator->());
      ++far;
    }
    if (lead < distance)
      ++lead;
    else if (near != last) {
      const auto f = near->face();
      for (int i = 0; i < 3; ++i)
        __builtin_prefetch(f->neighbor(i).operator->());
      ++near;
    }
  }

  // Where the generator eight ahead lies, or `here` near the end.
  template <class Point>
  const Point& generator(const Point& here) const
  {
    return near != last ? near->point() : here;
  }

private:
  static constexpr int distance = 8;
  Vertex_iterator far, near;
  const Vertex_iterator last;
  int lead = 0;
};

#endif
