#ifndef PLENKO_REPEAT_PAUSED_H
#define PLENKO_REPEAT_PAUSED_H

#include "app/plenko_dlg.h"

#include <chrono>

// Lloyd (repeat) takes no step while a command's dialogs are up: their
// loops run its timer, and a step, beside the window or on it, would change
// or hold the diagram that the command then reads or changes. A command
// may pause it around dialogs that pause it too: it goes on when the
// outermost pause ends. The time they were up is no step's.
class Repeat_paused {
public:
  explicit Repeat_paused(CPlenkoDlg& window) : window(window)
  {
    if (window.repeat_pauses++ == 0 && window.lloyd_repeat)
      window.KillTimer(CPlenkoDlg::lloyd_timer);
  }
  ~Repeat_paused()
  {
    if (--window.repeat_pauses == 0 && window.lloyd_repeat) {
      window.SetTimer(CPlenkoDlg::lloyd_timer, CPlenkoDlg::lloyd_period_ms);
      window.last_step_ended = std::chrono::steady_clock::now();
    }
  }
  Repeat_paused(const Repeat_paused&) = delete;
  Repeat_paused& operator=(const Repeat_paused&) = delete;

private:
  CPlenkoDlg& window;
};

#endif
