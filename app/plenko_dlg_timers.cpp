#include "app/plenko_dlg.h"

#include <chrono>
#include "resources/resource.h"

void CPlenkoDlg::OnTimer(unsigned int id)
{
  switch (id) {
  case lloyd_timer: next_repeated_step(); break;
  case source_timer:
    // A source emits at one point: the next tick after the work emits what
    // the ticks meanwhile would have.
    if (!busy()) {
      emit_from_sources();
      InvalidateRect(nullptr, false);
    }
    break;
  case progress_timer: show_progress(); break;
  default: CDialog::OnTimer(id); break;
  }
}

// Ticks while steps run beside the window are let pass: each stretch
// there starts the next itself, so the progress bar stays up between them.
// Repetition runs beside the window wherever a run to convergence would.
void CPlenkoDlg::next_repeated_step()
{
  if (busy())
    return;
  if (too_few_to_relax(diagram)) {
    // Waiting for generators is no part of the first step's time.
    last_step_ended = std::chrono::steady_clock::now();
    return;
  }
  remember_repeat_start();
  if (steps_run_beside(typical_run_steps)) {
    next_background_step();
    return;
  }
  relax();
  InvalidateRect(nullptr, false);
}

// The state a repetition starts from is kept for Undo as its first step
// begins, whether a tick starts it or the end of a stretch of the work it
// was switched on during.
void CPlenkoDlg::remember_repeat_start()
{
  if (lloyd_repeat && document.relaxation.steps_done() == 0)
    document.remember(LoadString(IDS_DID_LLOYD_RUN));
}

// Placing a source restarts the period, so a new source waits a whole one
// before it first emits.
void CPlenkoDlg::place_source(CPoint position)
{
  add_source_armed = false;
  SetTimer(source_timer, source_period_ms);
  if (has_client_area() && !refused_outside(position, IDS_SOURCE_OUTSIDE_DOMAIN))
    document.sources.push_back(window_to_domain(position));
  SetCrossCursor(false);
  SetStatusText(view_message_pane, {});
  InvalidateRect(nullptr, false);
}

void CPlenkoDlg::emit_from_sources()
{
  follow(document.emit_from_sources());
}
