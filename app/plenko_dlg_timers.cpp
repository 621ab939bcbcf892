#include "app/plenko_dlg.h"

void CPlenkoDlg::OnTimer(unsigned int id)
{
  switch (id) {
  case lloyd_timer:
    relax();
    InvalidateRect(nullptr, false);
    break;
  case source_timer:
    emit_from_sources();
    InvalidateRect(nullptr, false);
    break;
  default: CDialog::OnTimer(id); break;
  }
}

// Placing a source restarts the period, so a new source waits a whole one
// before it first emits.
void CPlenkoDlg::place_source(CPoint position)
{
  SetTimer(source_timer, source_period_ms);
  if (has_client_area())
    sources.push_back(window_to_domain(position));
  add_source_armed = false;
  SetCrossCursor(false);
  SetStatusText(view_message_pane, {});
  InvalidateRect(nullptr, false);
}

void CPlenkoDlg::emit_from_sources()
{
  for (const Diagram::Point& source : sources)
    diagram.insert(source);
}
