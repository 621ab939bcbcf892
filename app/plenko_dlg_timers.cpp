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
  sources.push_back(position);
  add_source_armed = false;
}

// A source keeps the pixel it was placed on and is mapped with the client
// size of each tick, so after a resize it emits where that pixel now lies.
void CPlenkoDlg::emit_from_sources()
{
  if (!has_client_area())
    return;
  for (const CPoint& source : sources)
    diagram.insert(window_to_domain(source));
}
