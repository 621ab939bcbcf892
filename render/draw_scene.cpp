#include "app/plenko_dlg.h"
#include "render/frame.h"

// The circumcircles show only while both buttons drag a generator that
// Lloyd (repeat) is not moving.
void CPlenkoDlg::DrawScene()
{
  const bool dragging = !lloyd_repeat && selected_vertex != Diagram::Vertex_handle() &&
                        right_button_down && left_button_down;
  draw_frame(diagram, shown_layers(), dragging ? selected_vertex : Diagram::Vertex_handle());
}

Frame_layers CPlenkoDlg::shown_layers() const
{
  return {show_delaunay_edges, show_voronoi_edges, show_generators, show_centroids,
          show_trajectories};
}
