#ifndef PLENKO_TESTS_APP_SHELL_FIXTURE_H
#define PLENKO_TESTS_APP_SHELL_FIXTURE_H

#include "app/plenko_dlg.h"

#include <GL/gl.h>

#include <QImage>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <map>
#include <string>
#include <vector>

// What DoModal returns when a test's script left the dialog open.
constexpr int script_did_not_end = -2;

// Runs `dialog` modally. `script` runs inside the dialog's loop, given its
// window once that is on screen; a dialog the script leaves open is ended.
int run_modal(CDialog& dialog, const std::function<void(QWidget& window)>& script);

bool wait_for(const std::function<bool()>& condition);
QWindow* client_surface(QWidget& window);
QImage grab(QWindow& surface);
bool is_black(QRgb pixel);
bool is_blue(QRgb pixel);

// The pixel of the client area that shows the domain point (x, y), for a
// client area of `size` pixels: the unit square fills it, y upwards.
QPoint pixel_of(double x, double y, const QSize& size);

// The main dialog, with the notices it gets written down; every handler
// still does all it does in the program.
class Recording_dlg : public CPlenkoDlg {
public:
  int first(const std::string& notice) const;
  int count(const std::string& notice) const;

  std::vector<std::string> notices;
  std::vector<unsigned int> commands;
  std::vector<unsigned int> system_commands;
  std::map<unsigned int, int> ticks;
  std::vector<CPoint> left_presses;
  int paints = 0;
  int size_cx = 0;
  int size_cy = 0;

  // What the window was like when it first painted.
  GLfloat first_clear_colour[4] = {};
  GLint first_polygon_mode[2] = {};
  bool first_paint_had_icon = false;
  QStringList first_paint_system_menu;

  // When set, the "Voronoi edges" item shows a check mark while
  // show_voronoi_edges is on.
  bool check_voronoi_edges_item = false;

protected:
  int OnCreate() override;
  void OnSize(int cx, int cy) override;
  bool OnInitDialog() override;
  void OnPaint() override;
  void OnDestroy() override;
  void OnTimer(unsigned int id) override;
  void OnLButtonDown(CPoint point) override;
  void OnSysCommand(unsigned int id) override;
  bool OnCmdMsg(unsigned int id, CCmdUI* ui) override;

private:
  void record_first_paint();
};

#endif
