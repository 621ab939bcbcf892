#ifndef PLENKO_FACES_AROUND_H
#define PLENKO_FACES_AROUND_H

// The faces around vertex v of a two-dimensional triangulation,
// counter-clockwise from v's own face, as the face circulator visits them;
// false, and `faces` incomplete, as soon as one of them is infinite.
//
// Each step around v reads the face before it, and for a large
// triangulation each such read may wait on memory. Walking both ways from
// v's face at once halves the length of that chain.
template <class DT, class Faces>
bool finite_faces_around(const DT& t, typename DT::Vertex_handle v, Faces& faces)
{
  typedef typename DT::Face_handle Face_handle;
  const auto ccw_next = [v](Face_handle f) { return f->neighbor(DT::ccw(f->index(v))); };
  const auto cw_next = [v](Face_handle f) { return f->neighbor(DT::cw(f->index(v))); };

  const Face_handle first = v->face();
  if (t.is_infinite(first))
    return false;
  faces.push_back(first);
  Face_handle forward = ccw_next(first), backward = cw_next(first);
  Faces back;
  for (;;) {
    if (t.is_infinite(forward) || t.is_infinite(backward))
      return false;
    faces.push_back(forward);
    if (forward == backward)
      break;
    back.push_back(backward);
    const Face_handle ahead = ccw_next(forward);
    if (ahead == backward)
      break;
    forward = ahead;
    backward = cw_next(backward);
  }
  faces.insert(faces.end(), back.rbegin(), back.rend());
  return true;
}

#endif
