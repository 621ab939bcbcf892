/*
 * Drives the application's dialogs from inside their own modal loops and checks what they draw.
 * Since a modal call blocks its caller, each helper that answers a dialog first queues a timer and
 * returns, and the test then does what opens the dialog. Open_window::open goes through run_modal
 * and hands the script the window and its drawing surface, from which the grab functions take
 * images for the pixel checks. Recording_dlg writes down each notice it overrides and passes it on
 * to CPlenkoDlg. Fixture tear-down stops the message box polls, as they write into strings the
 * tests own.
 */
#include "tests/app/shell_fixture.h"

#include "app/plenko_app.h"
#include "resources/resource.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>

int run_modal(CDialog& dialog, const std::function<void(QWidget& window)>& script)
{
  // Queued before DoModal blocks, so it fires in the dialog's loop. Capturing by reference works
  // because DoModal returns only after that loop ends.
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

namespace {

// The polls that wait for a message box: a test that expects none leaves
// its poll waiting, which would answer the next test's box into a string
// gone with the test.
QObject& message_box_polls()
{
  static QObject polls;
  return polls;
}

}  // namespace

void stop_waiting_for_message_boxes()
{
  qDeleteAll(message_box_polls().children());
}

// Polls every 20 ms, since the box may open long after this call returns. `text` is held by
// reference and must live until the box is answered or the polls are stopped. The box needs an OK
// button.
void answer_next_message_box(QString& text)
{
  auto* poll = new QTimer(&message_box_polls());
  QObject::connect(poll, &QTimer::timeout, [poll, &text] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      text = box->text();
      poll->deleteLater();
      box->button(QMessageBox::Ok)->click();
    }
  });
  poll->start(20);
}

// A window that was in front and has gone may leave its address to the
// next one: only a window still there counts as the one before.
void when_modal_opens(const std::function<void(QWidget& window)>& script)
{
  const QPointer<QWidget> before = QApplication::activeModalWidget();
  // `script` is copied because the timer fires after this function has returned. A failed ASSERT
  // leaves only the lambda, not the test that called.
  QTimer::singleShot(0, [before, script] {
    QWidget* window = nullptr;
    ASSERT_TRUE(wait_for([&window, before] {
      window = QApplication::activeModalWidget();
      return window && window != before && window->isVisible();
    }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    script(*window);
  });
}

void answer_dialog(const QString& title, const std::function<void(QWidget& dialog)>& fill)
{
  // This poll is not a child of message_box_polls(), so stop_waiting_for_message_boxes() leaves it
  // running.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, title, fill] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible() || dialog->windowTitle() != title)
      return;
    // Stopped before `fill` runs: `fill` may run the event loop itself, and another tick would
    // then start it a second time.
    poll->stop();
    poll->deleteLater();
    fill(*dialog);
    if (!dialog->isVisible())
      return;
    // The match is on the raw text, so a caption holding a mnemonic, such as "&OK", would not be
    // found.
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("OK"))
        button->click();
  });
  poll->start(20);
}

void check_button(QWidget& dialog, const QString& text, bool checked)
{
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (button->text() == text) {
      // A click toggles a check box, so one already in the wanted state is left alone. click()
      // rather than setChecked() makes the button send its clicked signal, as for a user.
      if (button->isChecked() != checked)
        button->click();
      return;
    }
  ADD_FAILURE() << "no button " << text.toStdString();
}

// Counts from 0. The search is recursive, so a line edit inside another control, such as a spin
// box, takes a number too. setText() sends textChanged but not textEdited.
void set_edit(QWidget& dialog, int edit, const QString& text)
{
  const QList<QLineEdit*> edits = dialog.findChildren<QLineEdit*>();
  ASSERT_LT(edit, edits.size());
  edits[edit]->setText(text);
}

// Controls are found by object name, "control_" and the id. A missing control passes every cast as
// null and gives an empty string, just as one of another kind does.
QString panel_text(QWidget& window, int id)
{
  auto* control = window.findChild<QWidget*>(QStringLiteral("control_%1").arg(id));
  if (auto* label = qobject_cast<QLabel*>(control))
    return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    return edit->text();
  if (auto* list = qobject_cast<QComboBox*>(control))
    return list->currentText();
  return {};
}

QString readout_row(QWidget& window, unsigned int row)
{
  return panel_text(window, int(IDC_READOUT_FIRST + row));
}

// Runs the event loop while it waits, so timers and paints go on. Gives up after 10 seconds and
// returns false.
bool wait_for(const std::function<bool()>& condition)
{
  return QTest::qWaitFor(condition, 10000);
}

QString progress_text(QWidget& window)
{
  const auto* label = window.findChild<QLabel*>(QStringLiteral("progress_text"));
  return label && label->isVisible() ? label->text() : QString();
}

// The window must have been shown, or at least have its native handle, as windowHandle() is null
// before that.
QWindow* client_surface(QWidget& window)
{
  return window.windowHandle()->findChild<QWindow*>(QStringLiteral("client"));
}

QImage grab(QWindow& surface)
{
  return surface.screen()->grabWindow(surface.winId()).toImage();
}

QImage grab_screen_over(QWindow& surface)
{
  const QPoint corner = surface.mapToGlobal(QPoint(0, 0));
  return surface.screen()
      ->grabWindow(0, corner.x(), corner.y(), surface.width(), surface.height())
      .toImage();
}

// The margin lets smoothed dark pixels count: a grey of 63 is black, one of 64 is not.
bool is_black(QRgb pixel)
{
  return qRed(pixel) < 64 && qGreen(pixel) < 64 && qBlue(pixel) < 64;
}

bool is_blue(QRgb pixel)
{
  return qBlue(pixel) > 128 && qRed(pixel) < 100 && qGreen(pixel) < 100;
}

bool is_green(QRgb pixel)
{
  return qGreen(pixel) > 128 && qRed(pixel) < 100 && qBlue(pixel) < 100;
}

// Looks at the 3 by 3 block around `pixel`, to allow for rounding by one pixel. At the image's
// corner (0, 0) only four of the nine lie inside and are read.
bool black_near(const QImage& image, QPoint pixel)
{
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint p = pixel + QPoint(dx, dy);
      if (image.rect().contains(p) && is_black(image.pixel(p)))
        return true;
    }
  }
  return false;
}

int count_pixels(const QImage& image, const std::function<bool(QRgb)>& kind)
{
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      n += kind(image.pixel(x, y)) ? 1 : 0;
  }
  return n;
}

// For 800 by 600 pixels the side is 600, left is 100 and top is 0, so (0.25, 0.5) falls on column
// 250, row 300. At y = 0 the row comes to 600, one past the end, and the clamp brings it to 599.
// `size` must be at least 1 by 1.
QPoint pixel_of(double x, double y, const QSize& size)
{
  const int side = std::min(size.width(), size.height());
  const double left = (size.width() - side) / 2.0, top = (size.height() - side) / 2.0;
  const int column = std::clamp(int(std::floor(left + x * side)), 0, size.width() - 1);
  const int row = std::clamp(int(std::floor(top + (1 - y) * side)), 0, size.height() - 1);
  return {column, row};
}

// Rounds down: at a ratio of 1.5, (5, 3) gives (7, 4).
CPoint device_pixel(const QWindow& surface, QPoint p)
{
  const qreal ratio = surface.devicePixelRatio();
  return {std::int32_t(std::floor(p.x() * ratio)), std::int32_t(std::floor(p.y() * ratio))};
}

namespace {

// Nothing is drawn outside the square, so generators within a pixel of
// its sides need not show.
bool well_inside(const Diagram::Point& p, const QSize& size)
{
  // With a side of 600, x = 0.001 lies 0.6 pixels in and is left out, while 0.002 lies 1.2 pixels
  // in and is kept.
  const int side = std::min(size.width(), size.height());
  return p.x() * side >= 1 && p.x() * side <= side - 1 && p.y() * side >= 1 &&
         p.y() * side <= side - 1;
}

}  // namespace

void expect_generators_drawn(const CPlenkoDlg& dlg, const QImage& image)
{
  for (auto v = dlg.diagram.finite_vertices_begin(); v != dlg.diagram.finite_vertices_end(); ++v) {
    const Diagram::Point p = v->point();
    if (well_inside(p, image.size()))
      EXPECT_TRUE(black_near(image, pixel_of(p.x(), p.y(), image.size())))
          << "generator at " << p.x() << ", " << p.y();
  }
}

void expect_voronoi_edges_drawn(const CPlenkoDlg& dlg, const QImage& image)
{
  int checked = 0;
  for (auto e = dlg.diagram.finite_edges_begin(); e != dlg.diagram.finite_edges_end(); ++e) {
    Diagram::Segment segment;
    // The dual may be a ray or a line, which has no midpoint to look at; only segments are
    // checked.
    if (!CGAL::assign(segment, dlg.diagram.dual(*e)))
      continue;
    const double x = (segment.source().x() + segment.target().x()) / 2.0;
    const double y = (segment.source().y() + segment.target().y()) / 2.0;
    if (x < 0.01 || x > 0.99 || y < 0.01 || y > 0.99)
      continue;
    ++checked;
    EXPECT_TRUE(black_near(image, pixel_of(x, y, image.size())))
        << "Voronoi edge through " << x << ", " << y;
  }
  // Without this the check would pass on a diagram whose edges were all skipped.
  EXPECT_GT(checked, 0);
}

QString shown_text(const QString& text)
{
  QString shown;
  for (qsizetype k = 0; k < text.size(); ++k) {
    // Drops the '&' and keeps what follows: "E&xit" gives "Exit" and "A && B" gives "A & B". An
    // '&' at the very end stays.
    if (text[k] == QLatin1Char('&') && k + 1 < text.size())
      ++k;
    shown += text[k];
  }
  return shown;
}

QMenu* menu_popup(QWidget& window, const QString& title)
{
  for (QAction* popup : window.findChild<QMenuBar*>()->actions()) {
    if (shown_text(popup->text()) == title)
      return popup->menu();
  }
  return nullptr;
}

// The text includes whatever follows a tab, so an item with a shortcut is asked for as "Export
// picture…\tCtrl+E". Null if the popup or the item is not found.
QAction* menu_item(QWidget& window, const QString& popup, const QString& text)
{
  if (QMenu* menu = menu_popup(window, popup)) {
    for (QAction* item : menu->actions()) {
      if (shown_text(item->text()) == text)
        return item;
    }
  }
  return nullptr;
}

// The nearest generator is the only one that could lie at p; the coordinates must be equal, with
// no tolerance. An empty diagram gives the null handle, tested before it is followed.
bool has_generator_at(const Diagram& diagram, const Diagram::Point& p)
{
  const Diagram::Vertex_handle v = diagram.nearest_vertex(p);
  return v != Diagram::Vertex_handle() && v->point() == p;
}

// The index in order of arrival, or -1 if the notice never came, so two results can be compared to
// tell which came first.
int Recording_dlg::first(const std::string& notice) const
{
  const auto found = std::find(notices.begin(), notices.end(), notice);
  return found == notices.end() ? -1 : int(found - notices.begin());
}

int Recording_dlg::count(const std::string& notice) const
{
  return int(std::count(notices.begin(), notices.end(), notice));
}

namespace {

class Recording_cmd_ui : public CCmdUI {
public:
  explicit Recording_cmd_ui(unsigned int id) : CCmdUI(id) {}
  void SetCheck(int check) override { checked = check; }
  void SetText(const std::string& text) override { this->text = text; }
  void Enable(bool on) override { enabled = on; }
  // Stays -1 unless a handler calls SetCheck, which keeps "never set" apart from 0, unchecked.
  int checked = -1;
  bool enabled = true;
  std::string text;
};

}  // namespace

int Recording_dlg::check_mark(unsigned int id)
{
  Recording_cmd_ui ui(id);
  OnCmdMsg(id, &ui);
  return ui.checked;
}

int Recording_dlg::OnCreate()
{
  // Written down before the base handler runs, so notices raised inside that call come after this
  // one in the list.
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
  // Must come before the base handler paints, which could change the GL state being noted.
  if (paints == 0)
    record_first_paint();
  notices.push_back("paint");
  ++paints;
  // Null when no override cursor is set, hence the test before its shape is read. A diagram that
  // is taken is noted with the largest std::size_t as its revision.
  const QCursor* cursor = QGuiApplication::overrideCursor();
  // While work beside the window holds the diagram, its revision is not to be read.
  painted.push_back({diagram_taken() ? std::size_t(-1) : diagram.revision(),
                     cursor && cursor->shape() == Qt::WaitCursor});
  CPlenkoDlg::OnPaint();
}

void Recording_dlg::record_first_paint()
{
  // Reads the context current at this moment: four colour components here, then the front and back
  // polygon modes.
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
  // A call with `ui` only asks for the command's state, as check_mark does; only those without it
  // are commands being carried out.
  if (!ui)
    commands.push_back(id);
  return CPlenkoDlg::OnCmdMsg(id, ui);
}

void Recording_dlg::DoWaitCursor(int code)
{
  waits.push_back({code, diagram.revision()});
  CPlenkoDlg::DoWaitCursor(code);
}

void MainDialog::SetUp()
{
  theApp.accelerators = LoadAccelerators(IDR_ACCELERATOR);
  theApp.main_window = &dlg;
}

void MainDialog::TearDown()
{
  // Comes while the test's objects still exist; a poll left over would tick in the next test.
  stop_waiting_for_message_boxes();
  // `dlg` is a member of the fixture and dies with it, so the application must not keep its
  // address.
  theApp.main_window = nullptr;
}

void Open_window::open(const std::function<void()>& script)
{
  // run_modal's result is dropped, so a script may simply return and leave the window for
  // run_modal to end. `window` and `surface` are null until this lambda sets them.
  run_modal(dlg, [this, &script](QWidget& window) {
    this->window = &window;
    surface = client_surface(window);
    script();
  });
}

// Call this before the action that opens the file dialog. `message`, if given, must outlive the
// wait for the box.
void choose_file(const std::string& path, QString* message)
{
  if (message) {
    auto* poll = new QTimer(&message_box_polls());
    QObject::connect(poll, &QTimer::timeout, [poll, message] {
      // The file dialog is modal too but fails this cast, so the poll passes over it and waits for
      // a message box.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        *message = box->text();
        poll->deleteLater();
        box->button(QMessageBox::Ok)->click();
      }
    });
    poll->start(20);
  }
  when_modal_opens([path](QWidget& window) {
    auto* dialog = dynamic_cast<QFileDialog*>(&window);
    ASSERT_NE(dialog, nullptr);
    // The name Qt gives the edit box in its own file dialog; a native dialog has no such child.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(path));
    QTest::keyClick(name, Qt::Key_Return);
  });
}

void click_menu_item(QWidget& window, const QString& title, const QString& text)
{
  auto* bar = window.findChild<QMenuBar*>();
  QMenu* menu = menu_popup(window, title);
  // Action rectangles are in the coordinates of the bar or menu that holds them, so each click
  // goes to that widget.
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                    bar->actionGeometry(menu->menuAction()).center());
  ASSERT_TRUE(wait_for([menu] { return menu->isVisible(); }));
  QAction* item = menu_item(window, title, text);
  ASSERT_NE(item, nullptr);
  // If the item's handler runs a modal dialog, this click returns only when that dialog ends, so
  // its answer must be set up beforehand.
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
  ASSERT_TRUE(wait_for([menu] { return !menu->isVisible(); }));
}
