/*
 * Carries out a window's services by passing them to the Dialog_window behind it, or to its client
 * surface where there is one. Services that need the window test the pointer first, since it is
 * null while no window exists. RedrawWindow() joins invalidating and painting at once, and
 * CPaintDC marks the surface valid when painting begins. Wait cursors stand apart: their count is
 * shared by all windows. The notice handlers here are defaults for derived classes to override.
 */
#include "app/platform/wnd.h"

#include "app/platform/client_surface.h"
#include "app/platform/dialog_window.h"
#include "app/platform/handler_guard.h"
#include "app/platform/icon_painter.h"
#include "app/platform/system_menu.h"

#include <QGuiApplication>

void CWnd::SendCommand(unsigned int id)
{
  // The null asks to run the command, not to report its state. Whether a handler took it is not
  // passed back to the caller.
  guarded([this, id] { OnCmdMsg(id, nullptr); });
}

void CWnd::InvalidateRect(const CRect*, bool)
{
  if (!window)
    return;
  // A window without a client surface is repainted as an ordinary widget; update() only schedules
  // that.
  if (Client_surface* client = window->client())
    client->invalidate();
  else
    window->update();
}

void CWnd::RedrawWindow(unsigned int flags)
{
  // Invalidating comes first, so that painting at once finds the area already marked.
  if (flags & RDW_INVALIDATE)
    InvalidateRect(nullptr, false);
  if (!window)
    return;
  if (flags & RDW_UPDATENOW) {
    if (Client_surface* client = window->client())
      client->paint_now();
    else
      window->repaint();
  }
}

void CWnd::GetClientRect(CRect* rect) const
{
  // Without a window the caller still gets a filled-in rectangle, with all four sides 0.
  const QSize size = window ? window->client_size() : QSize(0, 0);
  *rect = CRect{0, 0, size.width(), size.height()};
}

// The ratio of the drawn area itself, which GetClientRect measures.
double CWnd::GetDevicePixelRatio() const
{
  if (!window)
    return 1;
  const Client_surface* client = window->client();
  return client ? client->devicePixelRatio() : window->devicePixelRatio();
}

HDC CWnd::GetDC()
{
  Client_surface* client = window ? window->client() : nullptr;
  // Null without a window and also for a window that has no client surface, so callers must test
  // it.
  return client ? &client->device() : nullptr;
}

unsigned int CWnd::SetTimer(unsigned int id, unsigned int period_ms)
{
  return window ? window->set_timer(id, period_ms) : 0;
}

bool CWnd::KillTimer(unsigned int id)
{
  return window && window->kill_timer(id);
}

void CWnd::SetCapture()
{
  if (Client_surface* client = window ? window->client() : nullptr)
    client->setMouseGrabEnabled(true);
}

void CWnd::ReleaseCapture()
{
  if (Client_surface* client = window ? window->client() : nullptr)
    client->setMouseGrabEnabled(false);
}

void CWnd::SetCrossCursor(bool cross)
{
  if (Client_surface* client = window ? window->client() : nullptr)
    client->setCursor(cross ? Qt::CrossCursor : Qt::ArrowCursor);
}

namespace {
// How many override cursors DoWaitCursor() has put on Qt's application-wide stack and not yet
// taken back; it stays at 0 or above.
int wait_cursors = 0;
}

void CWnd::DoWaitCursor(int code)
{
  // Code 0 does nothing, and -1 with no wait cursor showing is ignored, so a surplus
  // EndWaitCursor() does not remove an override cursor set elsewhere.
  if (code > 0) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    ++wait_cursors;
  } else if (code < 0 && wait_cursors > 0) {
    QGuiApplication::restoreOverrideCursor();
    --wait_cursors;
  }
}

int wait_cursors_shown()
{
  return wait_cursors;
}

// Works with wait_cursors_shown(): a count noted earlier and passed here removes the cursors added
// since. With 3 showing and `down_to` 1, two are removed; with 1 or fewer, none.
void take_back_wait_cursors(int down_to)
{
  while (wait_cursors > down_to) {
    QGuiApplication::restoreOverrideCursor();
    --wait_cursors;
  }
}

CMenu* CWnd::GetSystemMenu()
{
  return window ? window->system_menu() : nullptr;
}

void CWnd::SetStatusText(unsigned int pane, const std::string& text)
{
  if (window)
    window->set_status_text(pane, text);
}

void CWnd::ShowProgress(const std::string& text, int percent, const std::string& cancel_text)
{
  if (window)
    window->show_progress(text, percent, cancel_text);
}

void CWnd::HideProgress()
{
  if (window)
    window->hide_progress();
}

void CWnd::SetIcon(HICON icon, bool big)
{
  if (!window)
    return;
  // The big icon is the window's own; the small one goes to the system menu, and is dropped if the
  // window has none.
  if (big)
    window->setWindowIcon(window_icon(icon));
  else if (System_menu* menu = window->system_menu())
    menu->set_icon(window_icon(icon));
}

int CWnd::OnCreate()
{
  // QWidget has no window handle until its native window is created, so a missing one fails the
  // creation.
  return window && window->windowHandle() ? 0 : -1;
}

void CWnd::OnSize(int, int) {}

void CWnd::OnPaint()
{
  // Constructed only for its effect: it marks the client area valid although nothing is drawn.
  CPaintDC dc(this);
}

void CWnd::OnDestroy() {}
void CWnd::OnTimer(unsigned int) {}
void CWnd::OnLButtonDown(CPoint) {}
void CWnd::OnLButtonUp(CPoint) {}
void CWnd::OnRButtonDown(CPoint) {}
void CWnd::OnRButtonUp(CPoint) {}
void CWnd::OnMouseMove(CPoint) {}
void CWnd::OnMButtonDown(CPoint) {}
void CWnd::OnMButtonUp(CPoint) {}
void CWnd::OnMouseWheel(int, CPoint) {}
void CWnd::OnMouseLeave() {}

// An override should pass on the commands it does not handle itself, or the window's default
// actions for them are lost.
void CWnd::OnSysCommand(unsigned int id)
{
  if (window)
    window->default_system_command(id);
}

bool CWnd::OnCmdMsg(unsigned int, CCmdUI*)
{
  return false;
}

// `window` must not be null, as it is used at once. `hdc` is null when the window has no client
// surface.
CPaintDC::CPaintDC(CWnd* window) : hdc(window->GetDC())
{
  if (Client_surface* client = window->window ? window->window->client() : nullptr)
    client->validate();
}
