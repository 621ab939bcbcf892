#ifndef PLENKO_PLATFORM_DIALOG_WINDOW_H
#define PLENKO_PLATFORM_DIALOG_WINDOW_H

#include "app/platform/resource_types.h"

#include <QDialog>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CCmdUI;
class CDialog;
class CWnd;
class Client_surface;
class System_menu;
class QLabel;
class QMainWindow;
class QProgressBar;
class QPushButton;
class QStatusBar;

// The Qt window of a CDialog, from creation to destruction: built from the
// dialog's template, it turns Qt's events into the dialog's notices.
class Dialog_window : public QDialog {
public:
  Dialog_window(CDialog& owner, const Dialog_template& resource, QWidget* parent);
  ~Dialog_window() override;

  static Dialog_window* of(CWnd* window);
  static void update_command(CWnd& window, CCmdUI& ui);
  static void system_command(CWnd& window, unsigned int id);

  CDialog& owner() const { return dialog; }
  Client_surface* client() const { return surface; }
  System_menu* system_menu() const { return sys_menu.get(); }
  QWidget* control(int id) const;
  // Where tool bars and panes dock, around a drawn client area; null for a
  // window of controls.
  QMainWindow* frame() const { return frame_window; }
  // Grows the window by what docked around the client area since it was
  // sized, so that the client area keeps its template's size.
  void fit_docked();
  QSize client_size() const;  // device pixels

  // The creation notice, then, for a drawn client area, the first size notice.
  bool create();
  int run();
  void end(int result);
  // The destroy notice; the window's timers end after it.
  void destroy();

  unsigned int set_timer(unsigned int id, unsigned int period_ms);
  bool kill_timer(unsigned int id);
  void default_system_command(unsigned int id);
  void select_control(int id);
  void set_status_text(unsigned int pane, const std::string& text);
  // A progress bar at the status bar's right end, with a button that sends
  // the dialog Cancel and its text after the panes; a negative percentage
  // shows work of unknown length.
  void show_progress(const std::string& text, int percent, const std::string& cancel_text);
  void hide_progress();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

private:
  QWidget* build_drawn_client(const Dialog_template& resource, const QSize& size);
  QWidget* build_control_panel(const Dialog_template& resource, const QSize& size);
  QWidget* build_frame(QWidget* client);
  void fit_screen();
  QLabel* new_pane(const QString& name);

  CDialog& dialog;
  Client_surface* surface = nullptr;
  QMainWindow* frame_window = nullptr;
  QWidget* panel = nullptr;
  std::unique_ptr<System_menu> sys_menu;
  std::map<int, QWidget*> controls;
  QStatusBar* status = nullptr;
  QWidget* pane_area = nullptr;  // the panes, in one row
  std::vector<QLabel*> status_panes;
  QLabel* progress_text = nullptr;
  QProgressBar* progress = nullptr;
  QPushButton* cancel_button = nullptr;
  std::map<unsigned int, int> timers;  // our number to Qt's
  bool ended = false;
};

#endif
