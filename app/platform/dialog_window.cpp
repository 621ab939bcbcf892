#include "app/platform/dialog_window.h"

#include "app/platform/client_surface.h"
#include "app/platform/controls.h"
#include "app/platform/dialog.h"
#include "app/platform/dialog_units.h"
#include "app/platform/handler_guard.h"
#include "app/platform/menu_bar.h"
#include "app/platform/status_pane.h"
#include "app/platform/system_menu.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>

namespace {

Qt::WindowFlags window_flags(unsigned int window_style)
{
  if (window_style & style::child)
    return Qt::Widget;
  Qt::WindowFlags flags = (window_style & style::app_window) ? Qt::Window : Qt::Dialog;
  flags |= Qt::CustomizeWindowHint;
  if (window_style & style::caption)
    flags |= Qt::WindowTitleHint;
  if (window_style & style::system_menu)
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (window_style & style::minimize_box)
    flags |= Qt::WindowMinimizeButtonHint;
  if (window_style & style::maximize_box)
    flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

// Holds the drawn client area and asks for the template's size of it. The
// window shrinks no further than leaves the view a quarter of that each
// way, so that what else it holds (bars, panes) never squeezes the view
// out of use; panes give way instead.
class Client_frame : public QFrame {
public:
  Client_frame(const QSize& client, bool sunken_edge, QWidget* parent) : QFrame(parent)
  {
    if (sunken_edge)
      setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Read after the style is set, because the width depends on it. With an edge of 2, a client
    // area of 400 by 300 asks for 404 by 304.
    const int edge = frameWidth();
    hint = client + QSize(2 * edge, 2 * edge);
  }

  QSize sizeHint() const override { return hint; }
  QSize minimumSizeHint() const override { return hint / 4; }

private:
  QSize hint;
};

}  // namespace

Dialog_window::Dialog_window(CDialog& owner, const Dialog_template& resource, QWidget* parent)
    : QDialog(parent, window_flags(resource.style)), dialog(owner)
{
  static_cast<CWnd&>(dialog).window = this;
  setWindowTitle(QString::fromStdString(resource.caption));
  setFont(QFont(QString::fromStdString(resource.font), resource.point_size));
  const QSize client = Dialog_units(font()).size(resource.cx, resource.cy);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (resource.style & style::system_menu)
    sys_menu = std::make_unique<System_menu>(dialog, resource.style, this);
  if (const Menu_template* menu = FindMenu(resource.menu)) {
    QMenuBar* bar = build_menu_bar(*menu, dialog, this);
    if (sys_menu)
      sys_menu->attach_to(*bar);
    layout->setMenuBar(bar);
  }
  // The client area takes whatever the window gains, in both directions.
  layout->addWidget(resource.controls.empty() ? build_frame(build_drawn_client(resource, client))
                                              : build_control_panel(resource, client),
                    1);
  if (resource.style & style::status_bar) {
    status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    layout->addWidget(status);
    set_status_text(0, std::string());  // the bar's height is settled before the window shows
  }
  if (!(resource.style & style::sizing_border))
    layout->setSizeConstraint(QLayout::SetFixedSize);
  resize(sizeHint());
  if (resource.style & style::sizing_border)
    fit_screen();
}

void Dialog_window::fit_docked()
{
  if (frame_window)
    frame_window->layout()->activate();
  resize(sizeHint());
  fit_screen();
}

// Dialog units grow with the font, and the font with the screen's scale,
// so a large template on a scaled screen can be taller than the screen;
// a window that can be resized is made small enough to fit, title bar and all.
void Dialog_window::fit_screen()
{
  const QScreen* display = screen();
  if (!display)
    return;
  // The widget's size leaves out the title bar, so room is kept for it: with 1920 by 1080
  // available and a bar of 30, a window of 2000 by 900 becomes 1920 by 900, and none is taller
  // than 1050.
  const QSize room = display->availableGeometry().size() -
                     QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
  resize(size().boundedTo(room));
}

Dialog_window::~Dialog_window()
{
  static_cast<CWnd&>(dialog).window = nullptr;
}

QWidget* Dialog_window::build_drawn_client(const Dialog_template& resource, const QSize& size)
{
  auto* frame = new Client_frame(size, resource.style & style::client_edge, this);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(frame->frameWidth(), frame->frameWidth(), frame->frameWidth(),
                             frame->frameWidth());
  // Made without a parent; the window container takes ownership of it, so it is not deleted by
  // hand.
  surface = new Client_surface(dialog);
  surface->resize(size);
  layout->addWidget(QWidget::createWindowContainer(surface, frame));
  return frame;
}

// Tool bars and panes dock around the drawn client area, between the menu
// bar and the status bar, as in a document's frame window.
QWidget* Dialog_window::build_frame(QWidget* client)
{
  frame_window = new QMainWindow(this);
  frame_window->setWindowFlags(Qt::Widget);  // a main window is a window of its own unless told
  frame_window->setObjectName(QStringLiteral("client_frame"));
  frame_window->setCentralWidget(client);
  return frame_window;
}

QWidget* Dialog_window::build_control_panel(const Dialog_template& resource, const QSize& size)
{
  panel = new QWidget(this);
  // The controls have fixed places, so the panel does not stretch with the window.
  panel->setFixedSize(size);
  const Dialog_units units(font());
  auto command = [this](unsigned int id) { dialog.SendCommand(id); };
  for (const Control_template& control : resource.controls) {
    QWidget* widget = build_control(control, units, panel, command);
    // A control with a negative number is shown but cannot be looked up. Of two controls with the
    // same number, the later one is found.
    if (control.id >= 0)
      controls[control.id] = widget;
  }
  return panel;
}

Dialog_window* Dialog_window::of(CWnd* window)
{
  // Null both for a null argument and for a CWnd that has no dialog window at the moment.
  return window ? window->window : nullptr;
}

void Dialog_window::update_command(CWnd& window, CCmdUI& ui)
{
  guarded([&window, &ui] { window.OnCmdMsg(ui.id, &ui); });
}

void Dialog_window::system_command(CWnd& window, unsigned int id)
{
  guarded([&window, id] { window.OnSysCommand(id); });
}

QWidget* Dialog_window::control(int id) const
{
  const auto found = controls.find(id);
  return found == controls.end() ? nullptr : found->second;
}

QSize Dialog_window::client_size() const
{
  if (surface)
    return surface->pixel_size();
  // Qt gives the panel's size in device-independent pixels: a width of 301 at a ratio of 1.5 is
  // 451.5 and rounds to 452.
  const qreal ratio = devicePixelRatio();
  return {int(std::lround(panel->width() * ratio)), int(std::lround(panel->height() * ratio))};
}

bool Dialog_window::create()
{
  if (isWindow())
    winId();  // the native window, so that the client area can take a pixel format
  if (static_cast<CWnd&>(dialog).OnCreate() == -1)
    return false;
  if (surface)
    surface->send_size();
  return true;
}

int Dialog_window::run()
{
  // The dialog may have ended in OnInitDialog already; exec would then show it and wait for a
  // second end. The result that done stored is returned either way.
  if (!ended)
    exec();
  return result();
}

void Dialog_window::end(int result)
{
  ended = true;
  done(result);
}

void Dialog_window::destroy()
{
  // Comes first, while the timers are still listed, so the handler can still end its own by
  // number.
  static_cast<CWnd&>(dialog).OnDestroy();
  for (const auto& timer : timers)
    killTimer(timer.second);
  timers.clear();
  if (surface)
    surface->setMouseGrabEnabled(false);
}

unsigned int Dialog_window::set_timer(unsigned int id, unsigned int period_ms)
{
  // Setting a number that is in use replaces its timer, so one number does not fire twice over.
  kill_timer(id);
  const int qt_id = startTimer(int(period_ms), Qt::PreciseTimer);
  // Qt returns 0 when it cannot start a timer; the earlier one with this number is gone by then.
  if (qt_id == 0)
    return 0;
  timers[id] = qt_id;
  return id;
}

bool Dialog_window::kill_timer(unsigned int id)
{
  const auto found = timers.find(id);
  if (found == timers.end())
    return false;
  killTimer(found->second);
  timers.erase(found);
  return true;
}

void Dialog_window::default_system_command(unsigned int id)
{
  // The low four bits are not part of the command, so 0xF012 is handled as 0xF010.
  switch (id & 0xFFF0) {
  case SC_RESTORE: showNormal(); break;
  case SC_MOVE: windowHandle()->startSystemMove(); break;
  case SC_SIZE: windowHandle()->startSystemResize(Qt::RightEdge | Qt::BottomEdge); break;
  case SC_MINIMIZE: showMinimized(); break;
  case SC_MAXIMIZE: showMaximized(); break;
  // Sent as a command rather than calling end, so that an overridden OnCancel can keep the dialog
  // open.
  case SC_CLOSE: dialog.SendCommand(IDCANCEL); break;
  default: break;
  }
}

void Dialog_window::select_control(int id)
{
  QWidget* widget = control(id);
  if (!widget)
    return;
  widget->setFocus();
  if (auto* edit = dynamic_cast<QLineEdit*>(widget))
    edit->selectAll();
}

void Dialog_window::set_status_text(unsigned int pane, const std::string& text)
{
  if (!status)
    return;
  while (status_panes.size() <= pane) {
    status_panes.push_back(new_pane(QStringLiteral("status_pane_%1").arg(status_panes.size())));
    if (progress_text) {  // the progress's text stays the last pane
      pane_area->layout()->removeWidget(progress_text);
      pane_area->layout()->addWidget(progress_text);
    }
  }
  status_panes[pane]->setText(QString::fromStdString(text));
  status_panes[pane]->setVisible(!text.empty());
}

QLabel* Dialog_window::new_pane(const QString& name)
{
  if (!pane_area) {
    pane_area = new QWidget(status);
    auto* row = new QHBoxLayout(pane_area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    status->addWidget(pane_area, 1);
  }
  auto* pane = new Status_pane(pane_area);
  pane->setObjectName(name);
  pane->setContentsMargins(4, 0, 8, 0);
  pane_area->layout()->addWidget(pane);
  return pane;
}

void Dialog_window::show_progress(const std::string& text, int percent,
                                  const std::string& cancel_text)
{
  if (!status)
    return;
  if (!progress) {
    // The last pane, not the bar's own text, which a bar of unknown length
    // does not show.
    progress_text = new_pane(QStringLiteral("progress_text"));
    progress = new QProgressBar(status);
    progress->setObjectName(QStringLiteral("progress"));
    progress->setMaximumWidth(160);
    progress->setTextVisible(false);
    cancel_button = new QPushButton(status);
    cancel_button->setObjectName(QStringLiteral("cancel_work"));
    cancel_button->setFocusPolicy(Qt::NoFocus);  // Enter and Escape stay the dialog's
    connect(cancel_button, &QPushButton::clicked, [this] { dialog.SendCommand(IDCANCEL); });
    status->addPermanentWidget(progress);
    status->addPermanentWidget(cancel_button);
  }
  progress_text->setText(QString::fromStdString(text));
  progress->setRange(0, percent < 0 ? 0 : 100);
  progress->setValue(percent < 0 ? 0 : percent);
  cancel_button->setText(QString::fromStdString(cancel_text));
  progress_text->show();
  progress->show();
  cancel_button->show();
}

void Dialog_window::hide_progress()
{
  if (progress) {
    progress_text->hide();
    progress->hide();
    cancel_button->hide();
  }
}

// F10 opens the first menu, as desktops do, and the arrow keys go on from there.
void Dialog_window::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Space && event->modifiers() == Qt::AltModifier && sys_menu) {
    sys_menu->popup();
    return;
  }
  auto* bar = qobject_cast<QMenuBar*>(layout()->menuBar());
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier && bar &&
      !bar->actions().isEmpty()) {
    bar->setActiveAction(bar->actions().front());
    return;
  }
  switch (event->key()) {
  case Qt::Key_Escape: dialog.SendCommand(IDCANCEL); return;
  case Qt::Key_Return:
  case Qt::Key_Enter: dialog.SendCommand(IDOK); return;
  default: QWidget::keyPressEvent(event);
  }
}

// The close box and Alt+F4 arrive as the system command Close, which the
// dialog may handle before the default turns it into Cancel.
void Dialog_window::closeEvent(QCloseEvent* event)
{
  // Keeps Qt from closing the window on its own; it goes away when the dialog calls end.
  event->ignore();
  system_command(dialog, SC_CLOSE);
}

void Dialog_window::timerEvent(QTimerEvent* event)
{
  for (const auto& timer : timers) {
    if (timer.second == event->timerId()) {
      guarded([this, id = timer.first] { static_cast<CWnd&>(dialog).OnTimer(id); });
      return;
    }
  }
  QDialog::timerEvent(event);
}
