#include "tests/app/shell_fixture.h"

#include "resources/resource.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

int run_modal(CDialog& dialog, const std::function<void(QWidget& window)>& script)
{
  QTimer::singleShot(0, [&dialog, &script] {
    QWidget* window = QApplication::activeModalWidget();
    if (!window || !QTest::qWaitForWindowExposed(window))
      return;
    script(*window);
    if (window->isVisible())
      dialog.EndDialog(script_did_not_end);
  });
  return dialog.DoModal();
}

bool wait_for(const std::function<bool()>& condition)
{
  return QTest::qWaitFor(condition, 10000);
}

QWindow* client_surface(QWidget& window)
{
  return window.windowHandle()->findChild<QWindow*>(QStringLiteral("client"));
}

QImage grab(QWindow& surface)
{
  return surface.screen()->grabWindow(surface.winId()).toImage();
}

bool is_black(QRgb pixel)
{
  return qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
}

bool is_blue(QRgb pixel)
{
  return qBlue(pixel) > 128 && qRed(pixel) < 100 && qGreen(pixel) < 100;
}

QPoint pixel_of(double x, double y, const QSize& size)
{
  const int column = std::clamp(int(std::floor(x * size.width())), 0, size.width() - 1);
  const int row_from_bottom = std::clamp(int(std::floor(y * size.height())), 0, size.height() - 1);
  return {column, size.height() - 1 - row_from_bottom};
}

int Recording_dlg::first(const std::string& notice) const
{
  const auto found = std::find(notices.begin(), notices.end(), notice);
  return found == notices.end() ? -1 : int(found - notices.begin());
}

int Recording_dlg::count(const std::string& notice) const
{
  return int(std::count(notices.begin(), notices.end(), notice));
}

int Recording_dlg::OnCreate()
{
  notices.push_back("create");
  return CPlenkoDlg::OnCreate();
}

void Recording_dlg::OnSize(int cx, int cy)
{
  notices.push_back("size");
  size_cx = cx;
  size_cy = cy;
  CPlenkoDlg::OnSize(cx, cy);
}

bool Recording_dlg::OnInitDialog()
{
  notices.push_back("init");
  return CPlenkoDlg::OnInitDialog();
}

void Recording_dlg::OnPaint()
{
  if (paints == 0)
    record_first_paint();
  notices.push_back("paint");
  ++paints;
  CPlenkoDlg::OnPaint();
}

void Recording_dlg::record_first_paint()
{
  glGetFloatv(GL_COLOR_CLEAR_VALUE, first_clear_colour);
  glGetIntegerv(GL_POLYGON_MODE, first_polygon_mode);
  QWidget* window = QApplication::activeModalWidget();
  first_paint_had_icon = window && !window->windowIcon().isNull();
  if (auto* menu = window ? window->findChild<QMenu*>(QStringLiteral("system_menu")) : nullptr) {
    for (QAction* action : menu->actions())
      first_paint_system_menu << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
}

void Recording_dlg::OnDestroy()
{
  notices.push_back("destroy");
  CPlenkoDlg::OnDestroy();
}

void Recording_dlg::OnTimer(unsigned int id)
{
  ++ticks[id];
  CPlenkoDlg::OnTimer(id);
}

void Recording_dlg::OnLButtonDown(CPoint point)
{
  left_presses.push_back(point);
  CPlenkoDlg::OnLButtonDown(point);
}

void Recording_dlg::OnSysCommand(unsigned int id)
{
  system_commands.push_back(id);
  CPlenkoDlg::OnSysCommand(id);
}

bool Recording_dlg::OnCmdMsg(unsigned int id, CCmdUI* ui)
{
  if (!ui)
    commands.push_back(id);
  if (ui && id == ID_VIEW_VORONOIEDGES && check_voronoi_edges_item) {
    ui->SetCheck(show_voronoi_edges);
    return true;
  }
  return CPlenkoDlg::OnCmdMsg(id, ui);
}
