#ifndef PLENKO_TESTS_APP_SHELL_FIXTURE_H
#define PLENKO_TESTS_APP_SHELL_FIXTURE_H

#include "app/plenko_dlg.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

// What DoModal returns when a test's script left the dialog open.
constexpr int script_did_not_end = -2;

// Runs `dialog` modally. `script` runs inside the dialog's loop, given its
// window once that is on screen; a dialog the script leaves open is ended.
int run_modal(CDialog& dialog, const std::function<void(QWidget& window)>& script);

// Chooses `path` in the next file dialog; a message box that follows is
// answered and its text kept in `message`.
void choose_file(const std::string& path, QString* message = nullptr);

// The text of the next message box, which is then closed with OK. The
// wait goes on until a box comes or the test ends.
void answer_next_message_box(QString& text);
void stop_waiting_for_message_boxes();

// Runs `script` on the next modal window to open (a dialog or a message
// box), from inside its own loop, once it is on screen.
void when_modal_opens(const std::function<void(QWidget& window)>& script);

// Runs `fill` on the next dialog captioned `title` once it shows, then
// presses its OK unless `fill` closed it.
void answer_dialog(const QString& title, const std::function<void(QWidget& dialog)>& fill);
// Checks the radio button or check box of that text in `dialog`, or sets
// the edit box at `edit` (counted in the template's order) to `text`.
void check_button(QWidget& dialog, const QString& text, bool checked = true);
void set_edit(QWidget& dialog, int edit, const QString& text);

bool wait_for(const std::function<bool()>& condition);
// The text shown beside the progress bar: empty while none shows.
QString progress_text(QWidget& window);
QWindow* client_surface(QWidget& window);
// The text of the side panel's control `id`, and of the readout's row.
QString panel_text(QWidget& window, int id);
QString readout_row(QWidget& window, unsigned int row);
QImage grab(QWindow& surface);
// What the screen shows where the surface is, whatever covers it.
QImage grab_screen_over(QWindow& surface);
bool is_black(QRgb pixel);
bool is_blue(QRgb pixel);
bool is_green(QRgb pixel);
bool black_near(const QImage& image, QPoint pixel);
int count_pixels(const QImage& image, const std::function<bool(QRgb)>& kind);

// The pixel of the client area that shows the domain point (x, y), for a
// client area of `size` pixels in the fitted view: the unit square as large
// as the shorter side allows and centred, y upwards.
QPoint pixel_of(double x, double y, const QSize& size);
// The device pixel that a mouse event at the surface's position `p` reports.
CPoint device_pixel(const QWindow& surface, QPoint p);

void expect_generators_drawn(const CPlenkoDlg& dlg, const QImage& image);
void expect_voronoi_edges_drawn(const CPlenkoDlg& dlg, const QImage& image);

// A menu's text as it shows, without the '&' before a mnemonic.
QString shown_text(const QString& text);
// Popups and items are found by the text they show.
QMenu* menu_popup(QWidget& window, const QString& title);
QAction* menu_item(QWidget& window, const QString& popup, const QString& text);
// Opens the popup with a click on its title and clicks the item, as a user does.
void click_menu_item(QWidget& window, const QString& title, const QString& text);
// Whether the diagram has a generator exactly at p.
bool has_generator_at(const Diagram& diagram, const Diagram::Point& p);

// The main dialog, with the notices it gets written down; every handler
// still does all it does in the program.
class Recording_dlg : public CPlenkoDlg {
public:
  int first(const std::string& notice) const;
  int count(const std::string& notice) const;
  // The check mark the command's update handler sets: -1 for none.
  int check_mark(unsigned int id);

  struct Paint {
    std::size_t revision;  // of the diagram painted
    bool waiting;          // under the wait cursor
  };
  struct Wait {
    int code;
    std::size_t revision;  // of the diagram when the cursor changed
  };

  std::vector<std::string> notices;
  std::vector<unsigned int> commands;
  std::vector<unsigned int> system_commands;
  std::map<unsigned int, int> ticks;
  std::vector<CPoint> left_presses;
  std::vector<Paint> painted;
  std::vector<Wait> waits;
  int paints = 0;
  int size_cx = 0;
  int size_cy = 0;

  // What the window was like when it first painted.
  GLfloat first_clear_colour[4] = {};
  GLint first_polygon_mode[2] = {};
  bool first_paint_had_icon = false;
  QStringList first_paint_system_menu;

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
  void DoWaitCursor(int code) override;

private:
  void record_first_paint();
};

// The main dialog as the application's main window, with the application's
// accelerator table loaded, as start-up leaves them.
class MainDialog : public testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  Recording_dlg dlg;
};

// The window as a user has it: `open` shows it and runs `script` in its
// loop, with the window and its drawing surface at hand.
class Open_window : public MainDialog {
protected:
  void open(const std::function<void()>& script);

  QWidget* window = nullptr;
  QWindow* surface = nullptr;
};

#endif
