#ifndef PLENKO_MY_VERTEX_BASE_H
#define PLENKO_MY_VERTEX_BASE_H

// The vertex of a Plenko triangulation: the library's vertex, with no data of
// our own. Generators carry nothing but their point; centroids and trajectories
// live in the diagram, not in its vertices.
template <class Vb>
class My_vertex_base : public Vb {
public:
  template <class TDS2>
  struct Rebind_TDS {
    typedef typename Vb::template Rebind_TDS<TDS2>::Other Vb2;
    typedef My_vertex_base<Vb2> Other;
  };

  using Vb::Vb;
};

#endif
