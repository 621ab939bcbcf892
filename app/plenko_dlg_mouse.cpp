#include "app/plenko_dlg.h"

#include "resources/resource.h"

#include <cmath>

// Pixels are mapped through the view in double precision, then rounded once
// to the diagram's floats.
Diagram::Point CPlenkoDlg::window_to_domain(CPoint position) const
{
  const View::Xy p = view.to_domain(position.x, position.y);
  return Diagram::Point(static_cast<float>(p.x), static_cast<float>(p.y));
}

// Strictly inside what is shown: the left pixel column and the top pixel
// row map onto its sides and are outside. A periodic domain's copies take
// clicks too: the diagram wraps what lands on them.
bool CPlenkoDlg::pixel_in_domain(CPoint position) const
{
  const Diagram::Point p = window_to_domain(position);
  const View::Box shown = view.shown();
  return shown.x0 < p.x() && p.x() < shown.x1 && shown.y0 < p.y() && p.y() < shown.y1;
}

// Without a client area there is no pixel to map: window_to_domain would
// divide by zero and hand the triangulation a point at infinity. The view,
// which maps, needs pixels too: the window's size can change before its
// notice reaches the view.
bool CPlenkoDlg::has_client_area() const
{
  CRect client;
  GetClientRect(&client);
  return client.Width() > 0 && client.Height() > 0 && view.has_pixels();
}

void CPlenkoDlg::OnLButtonDown(CPoint point)
{
  left_button_down = 1;
  click_remembered = false;
  SetCapture();
  CDialog::OnLButtonDown(point);
}

// A click inserts at the release, the end of a drag inserts once more, and
// a click after "Add source" places the source instead.
void CPlenkoDlg::OnLButtonUp(CPoint point)
{
  left_button_down = 0;
  ReleaseCapture();
  if (add_source_armed)
    place_source(point);
  else
    insert_at(point);
  CDialog::OnLButtonUp(point);
}

void CPlenkoDlg::OnRButtonDown(CPoint point)
{
  right_button_down = 1;
  drag_remembered = false;
  SetCapture();
  selected_vertex = has_client_area() && !busy()
                        ? diagram.nearest_generator(window_to_domain(point))
                        : Diagram::Vertex_handle();
  InvalidateRect(nullptr, false);
  CDialog::OnRButtonDown(point);
}

// The selection outlives the release: the next right press replaces it.
void CPlenkoDlg::OnRButtonUp(CPoint point)
{
  right_button_down = 0;
  ReleaseCapture();
  InvalidateRect(nullptr, false);
  CDialog::OnRButtonUp(point);
}

// Moving the picked generator takes precedence over painting new ones, but
// not while Lloyd (repeat) moves everything anyway.
void CPlenkoDlg::OnMouseMove(CPoint point)
{
  show_cursor(point);
  if (middle_button_down) {
    view.pan(point.x - pan_from.x, point.y - pan_from.y);
    pan_from = point;
    InvalidateRect(nullptr, false);
  } else if (pixel_in_domain(point)) {
    if (right_button_down && !lloyd_repeat) {
      move_selected_vertex(point);
    } else if (left_button_down) {
      insert_at(point);
    }
  }
  CDialog::OnMouseMove(point);
}

// Coordinates are of a point in the view: outside it there are none.
void CPlenkoDlg::OnMouseLeave()
{
  hide_cursor();
  CDialog::OnMouseLeave();
}

// The generator is taken out and put in again where the cursor is, or at
// the nearest point of a polygon domain when it is outside; landing
// on another generator merges the two, and the drag goes on with that one.
// A selection dropped since the press moves nothing until the next press,
// nor does a view with no pixels, where no position maps into the domain.
void CPlenkoDlg::move_selected_vertex(CPoint position)
{
  if (selected_vertex == Diagram::Vertex_handle() || busy() || !has_client_area())
    return;
  if (!drag_remembered)
    document.remember(LoadString(IDS_DID_MOVE));
  drag_remembered = true;
  diagram.remove(selected_vertex);
  selected_vertex = diagram.insert(confined_point(diagram.domain(), window_to_domain(position)));
  follow(document.edited());
}

// The middle button drags the picture along.
void CPlenkoDlg::OnMButtonDown(CPoint point)
{
  middle_button_down = 1;
  pan_from = point;
  SetCapture();
  CDialog::OnMButtonDown(point);
}

void CPlenkoDlg::OnMButtonUp(CPoint point)
{
  middle_button_down = 0;
  ReleaseCapture();
  CDialog::OnMButtonUp(point);
}

// A notch away from the user enlarges by a quarter, around the cursor.
void CPlenkoDlg::OnMouseWheel(int delta, CPoint point)
{
  const double notch = 120, factor = 1.25;
  if (has_client_area()) {
    view.zoom_about(point.x, point.y, std::pow(factor, delta / notch));
    InvalidateRect(nullptr, false);
  }
  CDialog::OnMouseWheel(delta, point);
}
