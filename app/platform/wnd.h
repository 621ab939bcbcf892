#ifndef PLENKO_PLATFORM_WND_H
#define PLENKO_PLATFORM_WND_H

#include "app/platform/cmd_ui.h"
#include "app/platform/geometry.h"
#include "app/platform/gl_binding.h"
#include "app/platform/menu.h"
#include "app/platform/resources.h"

#include <string>

class Dialog_window;
class Client_surface;

constexpr unsigned int RDW_INVALIDATE = 1u << 0;
constexpr unsigned int RDW_UPDATENOW = 1u << 1;

// System commands: the items of every system menu.
constexpr unsigned int SC_SIZE = 0xF000;
constexpr unsigned int SC_MOVE = 0xF010;
constexpr unsigned int SC_MINIMIZE = 0xF020;
constexpr unsigned int SC_MAXIMIZE = 0xF030;
constexpr unsigned int SC_CLOSE = 0xF060;
constexpr unsigned int SC_RESTORE = 0xF120;

// A window as the program sees it: services it asks for, and notices that
// reach its virtual handlers one at a time on the user-interface thread.
// Every pixel position and size is in device pixels, the units of the
// OpenGL viewport, so client size, mouse positions and drawing agree on any
// screen. Services of a window that does not exist (yet or any more) do nothing.
class CWnd {
public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  virtual ~CWnd() = default;

  // COMMANDS
  void SendCommand(unsigned int id);

  // REPAINT
  // The client area is repainted whole, so a rectangle only says that some
  // of it is invalid. There is no background to erase: a frame paints every pixel.
  void InvalidateRect(const CRect* rect, bool erase);
  void RedrawWindow(unsigned int flags = RDW_INVALIDATE | RDW_UPDATENOW);
  void GetClientRect(CRect* rect) const;
  // Device pixels of the client area per pixel of the desktop's layout.
  double GetDevicePixelRatio() const;
  // The client area's device, valid for the window's life, so never released.
  HDC GetDC();

  // TIMERS
  // Setting a running timer again restarts its period. Returns 0 on failure.
  unsigned int SetTimer(unsigned int id, unsigned int period_ms);
  bool KillTimer(unsigned int id);  // false for a timer that is not running

  // MOUSE
  void SetCapture();
  void ReleaseCapture();
  // The cursor over the client area while no wait cursor shows.
  void SetCrossCursor(bool cross);

  // WAIT CURSOR
  void BeginWaitCursor() { DoWaitCursor(1); }
  void EndWaitCursor() { DoWaitCursor(-1); }
  // 1 shows the wait cursor, -1 takes back one showing of it.
  virtual void DoWaitCursor(int code);

  // FRAME
  CMenu* GetSystemMenu();  // null for a window without one
  // The text of one pane of the status bar, panes numbered from the left;
  // nothing for a window without a status bar.
  void SetStatusText(unsigned int pane, const std::string& text);
  // Progress of long work beside the status bar's panes, with a button that
  // sends Cancel; percent < 0 for work of unknown length.
  void ShowProgress(const std::string& text, int percent, const std::string& cancel_text);
  void HideProgress();
  void SetIcon(HICON icon, bool big);

protected:
  // Creation comes before the first size notice; -1 fails the creation.
  virtual int OnCreate();
  virtual void OnSize(int cx, int cy);
  virtual void OnPaint();
  virtual void OnDestroy();
  virtual void OnTimer(unsigned int id);
  virtual void OnLButtonDown(CPoint point);
  virtual void OnLButtonUp(CPoint point);
  virtual void OnRButtonDown(CPoint point);
  virtual void OnRButtonUp(CPoint point);
  virtual void OnMouseMove(CPoint point);
  virtual void OnMButtonDown(CPoint point);
  virtual void OnMButtonUp(CPoint point);
  // `delta` in eighths of a degree, 120 to a notch; positive away from the user.
  virtual void OnMouseWheel(int delta, CPoint point);
  // The pointer left the client area.
  virtual void OnMouseLeave();
  virtual void OnSysCommand(unsigned int id);
  // Runs the command `id`, or with `ui` asks for its menu item's state.
  // False when the window has no handler for it.
  virtual bool OnCmdMsg(unsigned int id, CCmdUI* ui);

private:
  friend class Dialog_window;
  friend class Client_surface;
  friend class CPaintDC;

  Dialog_window* window = nullptr;
};

// Begins painting a window: it counts as valid again from here.
class CPaintDC {
public:
  explicit CPaintDC(CWnd* window);

  const HDC hdc;
};

#endif
