#include "resources/resource.h"
#include "tests/app/shell_fixture.h"
#include "tests/files/temporary_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

namespace {

// The number of random actions, and the seed that makes a failing run
// repeatable; both may be set from the environment.
unsigned long setting(const char* name, unsigned long otherwise)
{
  const char* value = std::getenv(name);
  return value && *value ? std::strtoul(value, nullptr, 10) : otherwise;
}

// Texts a user might type as the generator count: counts that keep the
// diagram at a few thousand generators, and entries that are refused.
const char* const refused_entries[] = {"",  "abc", "-", "2",  "10000001", "-1", "99999999999",
                                       "0", " ",   "+", "-0", "4294967296"};

// Every action a user can take in the main window, chosen at random, with
// the checks that must hold after each of them.
class Random_user {
public:
  // `picture` is the density image that File > Open density image… opens,
  // `outline` the domain file that Domain > Polygon… opens.
  Random_user(Recording_dlg& dlg, QWidget& window, std::mt19937& random, std::string picture,
              std::string outline)
      : dlg(dlg), window(window), surface(*client_surface(window)), random(random),
        picture(std::move(picture)), outline(std::move(outline))
  {
    QObject::connect(&panel_refusals, &QTimer::timeout, [] { answer_panel_refusal(); });
    panel_refusals.start(20);
  }

  // Does one thing and says what it did.
  std::string act()
  {
    const int roll = uniform(0, 999);
    if (roll < 140)
      return press_key();
    if (roll < 200)
      return choose_menu_item();
    if (roll < 330)
      return press_button();
    if (roll < 650)
      return move();
    if (roll < 780)
      return release_button();
    if (roll < 910)
      return wait();
    if (roll < 925)
      return click_tool_button();
    if (roll < 940)
      return use_side_panel();
    if (roll < 960)
      return turn_wheel();
    if (roll < 985)
      return resize();
    return set_count();
  }

  // A fresh start: a count from no generators to a few thousand, seeded
  // one way or another; now and then enough that seeding and steps run
  // beside the window, so that actions land while they run.
  std::string begin_episode()
  {
    const unsigned int counts[] = {3, 20, 300, 3000};
    const unsigned int count =
        uniform(0, 3) == 0 ? 2 * CPlenkoDlg::inline_generators : counts[uniform(0, 3)];
    answer_options(std::to_string(count), Answer::ok);
    QTest::keyClick(&window, Qt::Key_O);
    const Qt::Key seeding[] = {Qt::Key_R, Qt::Key_G};
    if (uniform(0, 2) == 2)
      send(ID_GENERATORS_CLEAR);
    else
      QTest::keyClick(&window, seeding[uniform(0, 1)]);
    return "episode with count " + std::to_string(count);
  }

  // Leaves no button held, so the next test starts from rest.
  void release_all()
  {
    if (left_held)
      QTest::mouseRelease(&surface, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    if (right_held)
      QTest::mouseRelease(&surface, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    if (middle_held)
      QTest::mouseRelease(&surface, Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
  }

private:
  enum class Answer { ok, return_key, annuler, escape };

  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  // Mostly inside the client area, sometimes beyond any of its sides.
  QPoint position()
  {
    const int w = std::max(1, surface.width());
    const int h = std::max(1, surface.height());
    if (uniform(0, 9) < 8)
      return {uniform(0, w - 1), uniform(0, h - 1)};
    return {uniform(-w / 2, w + w / 2), uniform(-h / 2, h + h / 2)};
  }

  static std::string where(QPoint p)
  {
    return " at " + std::to_string(p.x()) + "," + std::to_string(p.y());
  }

  std::string press_key()
  {
    const Qt::Key keys[] = {Qt::Key_G, Qt::Key_R, Qt::Key_L,      Qt::Key_C,     Qt::Key_D,
                            Qt::Key_V, Qt::Key_O, Qt::Key_X,      Qt::Key_1,     Qt::Key_Return,
                            Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Home,  Qt::Key_Left,
                            Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down};
    const Qt::KeyboardModifiers modifiers[] = {
        Qt::NoModifier,      Qt::NoModifier,   Qt::NoModifier, Qt::ControlModifier,
        Qt::ShiftModifier,   Qt::AltModifier,  Qt::ControlModifier | Qt::ShiftModifier};
    const Qt::Key key = keys[uniform(0, int(std::size(keys)) - 1)];
    const Qt::KeyboardModifiers modifier = modifiers[uniform(0, 6)];
    if (key == Qt::Key_O && modifier == Qt::NoModifier)
      answer_options_at_random();
    // Open points… is greyed while work runs: no file dialog then.
    if (key == Qt::Key_O && modifier == Qt::ControlModifier && !dlg.busy())
      when_modal_opens([](QWidget& file_dialog) { QTest::keyClick(&file_dialog, Qt::Key_Escape); });
    QTest::keyClick(&window, key, modifier);
    return "key " + QKeySequence(int(key) | int(modifier)).toString().toStdString();
  }

  std::string choose_menu_item()
  {
    const unsigned int commands[] = {
        ID_GENERATORS_CLEAR,     ID_GENERATORS_RANDOM,      ID_GENERATORS_ONAGRID,
        ID_GENERATORS_ADDRANDOM, ID_GENERATORS_ADDSOURCE,   ID_GENERATORS_ADDSOURCE,
        ID_GENERATORS_REMOVEALLSOURCES, ID_EDIT_OPTIONS,    ID_ALGORITHMS_LLOYD,
        ID_ALGORITHMS_LLOYD100,  ID_ALGORITHMS_LLOYDREPEAT, ID_VIEW_CENTROIDS,
        ID_VIEW_VORONOIEDGES,    ID_VIEW_DELAUNAYEDGES,     ID_VIEW_TRAJECTORIES,
        ID_VIEW_GENERATORS,      ID_VIEW_FIT,               ID_VIEW_STRETCHTOWINDOW,
        ID_VIEW_CELLSBYSIDES,    ID_DOMAIN_SQUARE,          ID_DOMAIN_PERIODIC,
        ID_DOMAIN_HEXAGONALPERIOD, ID_GENERATORS_HEXAGONAL, ID_VIEW_PERIODICCOPIES,
        ID_VIEW_STIPPLES,        ID_FILE_OPENDENSITY,       ID_FILE_CLEARDENSITY,
        ID_VIEW_DENSITY,         ID_DOMAIN_RECTANGLE,       ID_DOMAIN_FITTOPICTURE,
        ID_DOMAIN_POLYGON,       ID_ALGORITHMS_LLOYDUNTILCONVERGED};
    unsigned int id = commands[uniform(0, int(std::size(commands)) - 1)];
    // While a step holds the diagram its size is not to be read: it counts
    // as large.
    const std::size_t n =
        dlg.diagram_taken() ? std::size_t(-1) : dlg.diagram.number_of_vertices();
    // A hundred steps of thousands of generators take a while: rarely.
    if (id == ID_ALGORITHMS_LLOYD100 && (uniform(0, 9) > 0 || n > 2000))
      id = ID_ALGORITHMS_LLOYD;
    // A run to convergence, by whichever method the side panel chose (the
    // capacity method's is the one whose power cells the window then
    // draws), goes on until a stop: of a few hundred generators alone.
    if (id == ID_ALGORITHMS_LLOYDUNTILCONVERGED && (uniform(0, 2) > 0 || n > 300))
      id = ID_ALGORITHMS_LLOYD;
    // Adding thousands again and again would leave "a few thousand" behind.
    if (id == ID_GENERATORS_ADDRANDOM && n > 4000)
      id = ID_GENERATORS_CLEAR;
    if (id == ID_EDIT_OPTIONS)
      answer_options_at_random();
    if (id == ID_FILE_OPENDENSITY) {
      open_density();
      return "open density";
    }
    if (id == ID_DOMAIN_POLYGON) {
      open_file(id, outline);
      return "open domain";
    }
    if (id == ID_DOMAIN_RECTANGLE && !dlg.busy()) {
      const char* heights[] = {"0.6", "2.5", "1", "9"};
      const char* height = heights[uniform(0, 3)];
      answer_height(height);
      send(id);
      return std::string("rectangle of height ") + height;
    }
    send(id);
    return "command " + std::to_string(id);
  }

  // Straight to the window: a menu item greyed when the menu last opened
  // ignores its trigger, and the file dialog would never come. The dialog
  // comes only while no work runs.
  // The picture is wider than the square: the question whether to fit the
  // domain to it, when it comes, is answered either way.
  void open_density()
  {
    if (!dlg.busy())
      when_modal_opens([path = picture](QWidget& file_dialog) {
        auto* name = file_dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(path));
        QTest::keyClick(name, Qt::Key_Return);
      });
    QTimer answer;
    const QMessageBox::StandardButton fit = uniform(0, 1) ? QMessageBox::Yes : QMessageBox::No;
    QObject::connect(&answer, &QTimer::timeout, [fit] {
      if (auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget()))
        if (QAbstractButton* button = box->button(fit))
          button->click();
    });
    answer.start(20);
    dlg.SendCommand(ID_FILE_OPENDENSITY);
  }

  // The file typed into the command's dialog, which comes only while no
  // work runs.
  void open_file(unsigned int id, const std::string& path)
  {
    if (!dlg.busy())
      when_modal_opens([path](QWidget& file_dialog) {
        auto* name = file_dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(path));
        QTest::keyClick(name, Qt::Key_Return);
      });
    dlg.SendCommand(id);
  }

  // Types the height into the rectangle's dialog and presses Return; a
  // refusal is answered and the dialog cancelled.
  void answer_height(const char* height)
  {
    when_modal_opens([height](QWidget& dialog) {
      auto* edit = dialog.findChild<QLineEdit*>();
      ASSERT_NE(edit, nullptr);
      edit->setText(QString::fromUtf8(height));
      QTimer::singleShot(0, [] {
        if (auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget()))
          if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
      });
      QTest::keyClick(edit, Qt::Key_Return);
      if (dialog.isVisible())
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
  }

  // Through the menu item where there is one, as a user would.
  void send(unsigned int id)
  {
    for (QAction* popup : window.findChild<QMenuBar*>()->actions()) {
      for (QAction* item : popup->menu()->actions()) {
        if (!item->isSeparator() && item->data().toUInt() == id) {
          item->trigger();
          return;
        }
      }
    }
    dlg.SendCommand(id);
  }

  std::string press_button()
  {
    const QPoint p = position();
    if (uniform(0, 5) == 0) {
      QTest::mousePress(&surface, Qt::MiddleButton, Qt::NoModifier, p);
      middle_held = true;
      return "middle press" + where(p);
    }
    const bool left = uniform(0, 1) == 0;
    QTest::mousePress(&surface, left ? Qt::LeftButton : Qt::RightButton, Qt::NoModifier, p);
    (left ? left_held : right_held) = true;
    return std::string(left ? "left" : "right") + " press" + where(p);
  }

  // In or out by up to five notches, deep zooms included.
  std::string turn_wheel()
  {
    const QPoint p = position();
    const int notches = uniform(-5, 5) * (uniform(0, 9) == 0 ? 10 : 1);
    QWheelEvent event(p, surface.mapToGlobal(p), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&surface, &event);
    return "wheel " + std::to_string(notches) + where(p);
  }

  std::string release_button()
  {
    const QPoint p = position();
    if (middle_held && uniform(0, 1) == 0) {
      QTest::mouseRelease(&surface, Qt::MiddleButton, Qt::NoModifier, p);
      middle_held = false;
      return "middle release" + where(p);
    }
    bool left = uniform(0, 1) == 0;
    if (left_held != right_held)
      left = left_held;
    if (!left_held && !right_held)
      return move();
    QTest::mouseRelease(&surface, left ? Qt::LeftButton : Qt::RightButton, Qt::NoModifier, p);
    (left ? left_held : right_held) = false;
    return std::string(left ? "left" : "right") + " release" + where(p);
  }

  std::string move()
  {
    const QPoint p = position();
    QTest::mouseMove(&surface, p);
    return "move" + where(p);
  }

  // Long enough now and then for the sources to emit.
  std::string wait()
  {
    const int ms = uniform(0, 19) == 0 ? int(CPlenkoDlg::source_period_ms) + 20 : uniform(0, 15);
    QTest::qWait(ms);
    return "wait " + std::to_string(ms) + " ms";
  }

  // Any button of the tool bar, greyed or not, as a mouse would.
  std::string click_tool_button()
  {
    const auto buttons = window.findChild<QToolBar*>()->findChildren<QToolButton*>();
    QToolButton* button = buttons[uniform(0, int(buttons.size()) - 1)];
    QTest::mouseClick(button, Qt::LeftButton);
    return "tool button \"" + button->toolTip().toStdString() + "\"";
  }

  // A value typed into a field of the side panel and entered, a refused
  // one answered; or the next item of one of its lists.
  std::string use_side_panel()
  {
    const int fields[] = {IDC_EDIT_GENERATORS, IDC_EDIT_OMEGA, IDC_EDIT_TOLERANCE, IDC_EDIT_GAMMA};
    const char* const values[] = {"3", "300", "1.5", "2", "1e-6", "0.5", "abc", "-1", "10000001"};
    if (uniform(0, 3) == 0) {
      // The rectangle, which asks its height, and the polygon, which asks
      // for its file, are chosen from the Domain menu; the panel's list
      // moves between the other kinds.
      int list = uniform(0, 1) == 0 ? IDC_COMBO_METHOD : IDC_COMBO_DOMAIN;
      const bool down = uniform(0, 1) == 0;
      auto* choice = window.findChild<QComboBox*>(QStringLiteral("control_%1").arg(list));
      const int next = std::clamp(choice->currentIndex() + (down ? 1 : -1), 0, choice->count() - 1);
      const QString next_text = choice->itemText(next);
      if (list == IDC_COMBO_DOMAIN && (next_text.startsWith(QStringLiteral("Rectangle")) ||
                                       next_text.startsWith(QStringLiteral("Polygon")))) {
        list = IDC_COMBO_METHOD;
        choice = window.findChild<QComboBox*>(QStringLiteral("control_%1").arg(list));
      }
      choice->setFocus();
      QTest::keyClick(choice, down ? Qt::Key_Down : Qt::Key_Up);
      return "panel list " + std::to_string(list) + " at " + choice->currentText().toStdString();
    }
    const int id = fields[uniform(0, 3)];
    const std::string value = values[uniform(0, 8)];
    auto* edit = window.findChild<QLineEdit*>(QStringLiteral("control_%1").arg(id));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromStdString(value));
    // Enter applies it at once: leaving the field applies it only once its
    // window has the keyboard, which under a test it may not have.
    QTest::keyClick(edit, Qt::Key_Return);
    return "panel field " + std::to_string(id) + " \"" + value + "\"";
  }

  std::string resize()
  {
    const QSize size = uniform(0, 4) == 0 ? QSize(0, 0) : QSize(uniform(0, 1100), uniform(0, 900));
    window.resize(size);
    return "resize to " + std::to_string(size.width()) + "x" + std::to_string(size.height());
  }

  std::string set_count()
  {
    const std::string entry =
        uniform(0, 2) == 0 ? refused_entries[uniform(0, 11)] : std::to_string(uniform(3, 3000));
    answer_options(entry, Answer(uniform(0, 3)));
    QTest::keyClick(&window, Qt::Key_O);
    return "options \"" + entry + "\"";
  }

  void answer_options_at_random()
  {
    answer_options(std::to_string(uniform(3, 3000)), Answer(uniform(0, 3)));
  }

  // Types `entry` into the Options dialog that is about to open, now and
  // then a density gamma too, and ends it; a refused entry is answered and
  // the dialog cancelled.
  void answer_options(const std::string& entry, Answer answer)
  {
    const char* const gammas[] = {"0.1", "0.5", "2", "10", "11"};
    const std::string gamma = uniform(0, 3) == 0 ? gammas[uniform(0, 4)] : "";
    when_modal_opens([entry, answer, gamma](QWidget& options) {
      options.findChild<QLineEdit*>()->setText(QString::fromStdString(entry));
      if (!gamma.empty())
        options.findChildren<QLineEdit*>()[3]->setText(QString::fromStdString(gamma));
      if (answer == Answer::escape) {
        QTest::keyClick(&options, Qt::Key_Escape);
        return;
      }
      if (answer == Answer::annuler) {
        button(options, "Annuler")->click();
        return;
      }
      dismiss_message_box();
      if (answer == Answer::ok)
        button(options, "OK")->click();
      else
        QTest::keyClick(options.findChild<QLineEdit*>(), Qt::Key_Return);
      if (options.isVisible())
        button(options, "Annuler")->click();
    });
  }

  // Only the refusal of an entry has an OK button: the box that opens by
  // then may be another one, such as the question before opening a file,
  // which the action that opened it answers.
  static void dismiss_message_box()
  {
    QTimer::singleShot(0, [] {
      if (auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget()))
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
          ok->click();
    });
  }

  // A refusal of a value typed into the side panel is titled with its
  // field; it is answered whenever it shows, within the key that entered the
  // value or within a command that took the value first.
  static void answer_panel_refusal()
  {
    auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->button(QMessageBox::Ok))
      return;
    for (const char* field : {"Generators", "Lloyd ω", "Tolerance", "Density γ"})
      if (box->windowTitle() == QString::fromUtf8(field))
        return box->button(QMessageBox::Ok)->click();
  }

  static QPushButton* button(QWidget& dialog, const char* text)
  {
    for (QPushButton* candidate : dialog.findChildren<QPushButton*>()) {
      if (candidate->text() == QLatin1String(text))
        return candidate;
    }
    return nullptr;
  }

  Recording_dlg& dlg;
  QWidget& window;
  QWindow& surface;
  std::mt19937& random;
  const std::string picture;
  const std::string outline;
  bool left_held = false;
  bool middle_held = false;
  bool right_held = false;
  QTimer panel_refusals;
};

// QTest warns of every mouse event outside its window; here they are meant.
QtMessageHandler qt_output = nullptr;

void drop_outside_warnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
  if (!text.startsWith(QLatin1String("Mouse event at")))
    qt_output(type, context, text);
}

bool selection_is_a_generator(const CPlenkoDlg& dlg)
{
  if (dlg.selected_vertex == Diagram::Vertex_handle())
    return true;
  for (auto v = dlg.diagram.finite_vertices_begin(); v != dlg.diagram.finite_vertices_end(); ++v) {
    if (Diagram::Vertex_handle(v) == dlg.selected_vertex)
      return true;
  }
  return false;
}

// What every action must leave behind, whatever came before it. While work
// beside the window holds the diagram, only the window may be looked at.
void check(const CPlenkoDlg& dlg)
{
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  if (dlg.diagram_taken())
    return;
  ASSERT_TRUE(dlg.diagram.is_valid());
  const Domain& domain = dlg.diagram.domain();
  for (auto v = dlg.diagram.finite_vertices_begin(); v != dlg.diagram.finite_vertices_end(); ++v) {
    ASSERT_TRUE(std::isfinite(v->point().x()) && std::isfinite(v->point().y())) << v->point();
    if (domain.region)
      ASSERT_TRUE(domain.contains(v->point().x(), v->point().y())) << v->point();
  }
  ASSERT_TRUE(selection_is_a_generator(dlg));
  ASSERT_EQ(dlg.diagram.density(),
            dlg.document.density_source() ? dlg.document.density_source()->weights().get() : nullptr);
}

}  // namespace

TEST_F(MainDialog, RandomInteractionKeepsTheDiagramValidAndFinite)
{
  const unsigned long steps = setting("PLENKO_RANDOM_STEPS", 4000);
  const unsigned long seed = setting(
      "PLENKO_RANDOM_SEED",
      static_cast<unsigned long>(std::chrono::system_clock::now().time_since_epoch().count()));
  SCOPED_TRACE("PLENKO_RANDOM_SEED=" + std::to_string(seed));
  // Said at once as well: a run that crashes prints no trace.
  std::fprintf(stderr, "PLENKO_RANDOM_SEED=%lu\n", seed);
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));

  // Dark to the left, light to the right, and wider than tall.
  Temporary_folder folder;
  QImage picture(48, 32, QImage::Format_Grayscale8);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.scanLine(y)[x] = static_cast<uchar>(255 * x / (picture.width() - 1));
  const std::string picture_path = folder.file("density.png");
  ASSERT_TRUE(picture.save(QString::fromStdString(picture_path)));
  // A room in metres with a pillar, wider than tall, and a store beside it.
  const std::string outline_path = folder.write(
      "room.wkt", "MULTIPOLYGON (((0 0, 12 0, 12 4, 6 4, 6 8, 0 8, 0 0), (2 2, 2 3, 3 3, 3 2, 2 2)), "
                  "((13 0, 14 0, 14 1, 13 1, 13 0)))\n");

  std::size_t largest = 0;
  qt_output = qInstallMessageHandler(drop_outside_warnings);
  run_modal(dlg, [&](QWidget& window) {
    Random_user user(dlg, window, random, picture_path, outline_path);
    std::string last;
    for (unsigned long step = 0; step < steps; ++step) {
      last = step % 500 == 0 ? user.begin_episode() : user.act();
      if (!dlg.diagram_taken())
        largest = std::max(largest, dlg.diagram.number_of_vertices());
      SCOPED_TRACE("step " + std::to_string(step) + ": " + last);
      check(dlg);
      if (testing::Test::HasFatalFailure())
        return;
    }
    user.release_all();
  });
  qInstallMessageHandler(qt_output);

  EXPECT_EQ(dlg.diagram.number_of_vertices(), 0u);
  EXPECT_EQ(dlg.selected_vertex, Diagram::Vertex_handle());
  EXPECT_GE(largest, 1000u);
  std::ostringstream summary;
  summary << steps << " actions, up to " << largest << " generators, "
          << dlg.ticks[CPlenkoDlg::lloyd_timer] << " Lloyd ticks, "
          << dlg.ticks[CPlenkoDlg::source_timer] << " source ticks";
  RecordProperty("summary", summary.str());
  std::printf("%s\n", summary.str().c_str());
}
