/*
 * Drives the application's dialog with synthetic keys, mouse events and menu items, and compares
 * the generators before and after Undo and Redo. Scripts run inside the dialog's own modal loop,
 * through `open` or `run_modal`. A command that raises a further dialog blocks the script until
 * that dialog closes, so whatever is to answer it has to be armed beforehand as a poller.
 * Generators are compared as multisets, and large inputs need a wait until the dialog is no longer
 * busy. One test works on the history container alone, without a window.
 */
#include "document/generator_history.h"
#include "app/plenko_app.h"
#include "files/point_file.h"
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"
#include "tests/files/temporary_folder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <set>

namespace {

typedef Diagram::Point Point;
// Sorted, so two diagrams compare equal whatever order they list their points in, while coincident
// points still count separately.
typedef std::multiset<Point> Generators;

Generators generators(const Diagram& d)
{
  return Generators(d.points_begin(), d.points_end());
}

// A pane that does not exist reads as empty text, so a caller needs no null check.
QString status_pane(QWidget& window, int pane)
{
  auto* label = window.findChild<QLabel*>(QStringLiteral("status_pane_%1").arg(pane));
  return label ? label->text() : QString();
}

// Captions pass through UTF-8 because some hold characters beyond ASCII, such as the root sign in
// the hexagonal domain's item.
QAction* item(QWidget& window, const char* popup, const char* text)
{
  return menu_item(window, QString::fromUtf8(popup), QString::fromUtf8(text));
}

// The Edit menu's item of the command as it shows once the menu opened.
QAction& edit_item(QWidget& window, unsigned int command)
{
  QMenu* edit = menu_popup(window, QStringLiteral("Edit"));
  // The menu is really opened, not just looked up, since an item's text and enabled state are
  // wanted as they are at that moment; each call therefore opens it afresh.
  edit->popup(window.mapToGlobal(QPoint(20, 20)));
  EXPECT_TRUE(wait_for([edit] { return edit->isVisible(); }));
  edit->hide();
  for (QAction* action : edit->actions()) {
    // Items are matched by the command number in their data, because the caption of Undo and Redo
    // changes with the history.
    if (action->data().toUInt() == command)
      return *action;
  }
  ADD_FAILURE() << "no item for command " << command;
  // The return type is a reference, so a failed search still hands back a live action; the test is
  // already marked as failed by then.
  return *edit->menuAction();
}

bool offered(QWidget& window, unsigned int command)
{
  return edit_item(window, command).isEnabled();
}

QString shown(QWidget& window, unsigned int command)
{
  return shown_text(edit_item(window, command).text());
}

void undo(QWidget& window)
{
  // The shortcut goes to the window whether or not the menu offers the item, which lets a test
  // press it with nothing left to undo.
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
}

void redo(QWidget& window)
{
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

// Polls until `act` takes the window in front, for ten seconds at most.
// Pollers wait side by side, each for its own kind of window, without
// holding up the modal loops they run in.
void when_in_front(std::function<bool(QWidget&)> act)
{
  // Both objects live on the heap because this function returns at once, while the polling goes on
  // inside later modal loops.
  auto* poll = new QTimer;
  auto* waited = new QElapsedTimer;
  waited->start();
  QObject::connect(poll, &QTimer::timeout, [poll, waited, act] {
    QWidget* front = QApplication::activeModalWidget();
    // `act` returns false for a window it does not know, which leaves the poller waiting for the
    // next tick. The time is checked after the attempt, and running out of it ends the polling
    // without reporting a failure; callers notice by what did not happen.
    if ((front && front->isVisible() && act(*front)) || waited->elapsed() > 10000) {
      poll->stop();
      // The timer is the sender of the signal being handled and owns the running lambda, so it may
      // only be deleted once control is back in the event loop. The clock has no such tie and goes
      // at once.
      poll->deleteLater();
      delete waited;
    }
  });
  poll->start(20);
}

// Answers the next "Save changes?" with the button captioned `answer`; the
// question and the captions it offered are written down.
struct Save_question {
  QString text;
  QStringList buttons;
  // Tells a question that never came from one with an empty text.
  bool asked = false;
};

// The poller keeps a reference to `question`, which must therefore outlive it. Callers meet this
// by sending the key that raises the question while the variable is still in scope.
void answer_save_question(const QString& answer, Save_question& question)
{
  when_in_front([answer, &question](QWidget& window) {
    auto* box = qobject_cast<QMessageBox*>(&window);
    if (!box)
      return false;
    // Starts the record anew, so one variable can serve several questions in a row without
    // gathering their captions.
    question = Save_question{box->text(), {}, true};
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* button : box->buttons()) {
      question.buttons << button->text();
      if (button->text() == answer)
        chosen = button;
    }
    EXPECT_NE(chosen, nullptr) << answer.toStdString();
    if (chosen)
      chosen->click();
    return true;
  });
}

// Ignores a message box in front, so it can be armed together with `answer_save_question`: the
// question is answered first, and this poller takes the file dialog that follows.
void choose_file_once_in_front(const std::string& path)
{
  when_in_front([path](QWidget& window) {
    auto* dialog = qobject_cast<QFileDialog*>(&window);
    // The field is found by the object name Qt gives it in its own file dialog; a native dialog
    // would have no such child, and the poller would go on waiting.
    auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!name)
      return false;
    name->setText(QString::fromStdString(path));
    QTest::keyClick(name, Qt::Key_Return);
    return true;
  });
}

class Undo : public MainDialog {
public:
  const Diagram& diagram() const { return dlg.diagram; }
  // Turns domain coordinates into the position QTest expects. `pixel_of` works in the client
  // area's pixels, while Qt's mouse events are in device-independent ones: with a ratio of 2,
  // pixel (200, 100) becomes (100, 50). Needs `surface`, so it can be used only from within a
  // script.
  QPoint at(float x, float y) const
  {
    CRect client;
    dlg.GetClientRect(&client);
    const double scale = surface->devicePixelRatio();
    return pixel_of(x, y, QSize(client.Width(), client.Height())) / scale;
  }

  void open(const std::function<void(QWidget&)>& script)
  {
    run_modal(dlg, [this, &script](QWidget& window) {
      // Set before the script runs, because `at` and the mouse commands depend on it.
      surface = client_surface(window);
      script(window);
    });
  }

  // Null until `open` has started its script.
  QWindow* surface = nullptr;
};

}  // namespace

// Each command that changes the generators is one step back and forth, a
// whole run of Lloyd steps or a whole drag included.
TEST_F(Undo, CtrlZTakesBackEachCommandWholeAndCtrlShiftZDoesItAgain)
{
  Temporary_folder folder;
  const std::string file = folder.write("three.csv", "0.1,0.1\n0.9,0.2\n0.5,0.8\n");
  // The names serve only to tell in a failure message which command went wrong.
  const struct {
    const char* name;
    std::function<void(Undo&, QWidget&)> command;
  } commands[] = {
      {"R", [](Undo&, QWidget& w) { QTest::keyClick(&w, Qt::Key_R); }},
      {"G", [](Undo&, QWidget& w) { QTest::keyClick(&w, Qt::Key_G); }},
      {"Clear", [](Undo&, QWidget& w) { item(w, "Generators", "Clear")->trigger(); }},
      {"Add random", [](Undo&, QWidget& w) { item(w, "Generators", "Add random")->trigger(); }},
      {"L", [](Undo&, QWidget& w) { QTest::keyClick(&w, Qt::Key_L); }},
      {"Lloyd (100 iterations)",
       [](Undo&, QWidget& w) { item(w, "Algorithms", "Lloyd (100 iterations)")->trigger(); }},
      {"U", [](Undo&, QWidget& w) { QTest::keyClick(&w, Qt::Key_U); }},
      {"Open",
       [&file](Undo&, QWidget& w) {
         // Both pollers are armed before Ctrl+O, since that key press returns only after the
         // dialogs are closed. The question does come: the loop below has just seeded, so there
         // are unsaved changes.
         Save_question question;
         answer_save_question("Discard", question);
         choose_file_once_in_front(file);
         QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
       }},
      {"left click", [](Undo& t, QWidget&) {
         QTest::mouseClick(t.surface, Qt::LeftButton, Qt::NoModifier, t.at(0.3f, 0.6f));
       }},
      {"left drag", [](Undo& t, QWidget&) {
         // Press at 0.2, three moves and a release at 0.6: a history that recorded single moves
         // would bring back only the last of them on one undo.
         QTest::mousePress(t.surface, Qt::LeftButton, Qt::NoModifier, t.at(0.2f, 0.2f));
         for (float x : {0.3f, 0.4f, 0.5f})
           QTest::mouseMove(t.surface, t.at(x, 0.2f));
         QTest::mouseRelease(t.surface, Qt::LeftButton, Qt::NoModifier, t.at(0.6f, 0.2f));
       }},
      {"right drag", [](Undo& t, QWidget&) {
         // The seeding is random, so the drag has to look up where a generator lies to start on
         // one.
         const Point p = *t.diagram().points_begin();
         QTest::mousePress(t.surface, Qt::RightButton, Qt::NoModifier, t.at(p.x(), p.y()));
         for (float x : {0.45f, 0.5f, 0.55f})
           QTest::mouseMove(t.surface, t.at(x, 0.5f));
         QTest::mouseRelease(t.surface, Qt::RightButton, Qt::NoModifier, t.at(0.55f, 0.5f));
       }},
  };
  open([&](QWidget& window) {
    for (const auto& c : commands) {
      // Seeding anew gives each command a filled diagram to change, whatever the previous round
      // left. It is itself a step in the history, below the one under test.
      QTest::keyClick(&window, Qt::Key_R);
      const Generators before = generators(dlg.diagram);
      c.command(*this, window);
      // A long command may still run beside the window when its key or menu call returns. A failed
      // ASSERT leaves only this lambda, which ends the script.
      ASSERT_TRUE(wait_for([this] { return !dlg.busy(); })) << c.name;
      const Generators after = generators(dlg.diagram);
      // Without a real change the comparisons below would prove nothing.
      ASSERT_NE(after, before) << c.name;
      // No wait is needed after undo or redo here, because states this small come back within the
      // key press.
      undo(window);
      EXPECT_EQ(generators(dlg.diagram), before) << c.name;
      redo(window);
      EXPECT_EQ(generators(dlg.diagram), after) << c.name;
      // The second undo shows that Redo put the step back where Undo can find it.
      undo(window);
      EXPECT_EQ(generators(dlg.diagram), before) << c.name;
    }
  });
}

// Back through several commands and forward again; a new command forgets
// what Redo would have brought back; the menu greys what cannot be done
// and names what can.
TEST_F(Undo, HistoryGoesBackThroughSeveralCommandsAndANewCommandEndsRedo)
{
  open([this](QWidget& window) {
    EXPECT_EQ(shown(window, ID_EDIT_UNDO), QStringLiteral("Undo\tCtrl+Z"));
    // `states[0]` is the diagram as started and `states[k + 1]` the one after the k-th key,
    // counting from 0.
    std::vector<Generators> states{generators(dlg.diagram)};
    for (Qt::Key key : {Qt::Key_R, Qt::Key_L, Qt::Key_G}) {
      QTest::keyClick(&window, key);
      states.push_back(generators(dlg.diagram));
    }
    const QString undone[] = {QStringLiteral("Random generators"), QStringLiteral("Lloyd step"),
                              QStringLiteral("Grid")};
    // Walks back from the newest: k = 2 takes back the grid and lands on `states[2]`, k = 1 the
    // Lloyd step, k = 0 the seeding, which leaves `states[0]`. Redo must then name the command
    // just undone.
    for (int k = 2; k >= 0; --k) {
      EXPECT_EQ(shown(window, ID_EDIT_UNDO), QStringLiteral("Undo %1\tCtrl+Z").arg(undone[k]));
      undo(window);
      EXPECT_EQ(generators(dlg.diagram), states[k]) << k;
      EXPECT_EQ(shown(window, ID_EDIT_REDO), QStringLiteral("Redo %1\tCtrl+Shift+Z").arg(undone[k]));
    }
    EXPECT_FALSE(offered(window, ID_EDIT_UNDO));
    EXPECT_EQ(shown(window, ID_EDIT_UNDO), QStringLiteral("Undo\tCtrl+Z"));
    // Nothing is left to undo, so the key must leave the diagram as it is.
    undo(window);
    EXPECT_EQ(generators(dlg.diagram), states[0]);
    // Redoes just one of the three steps, so that two remain for the new command to forget.
    redo(window);
    EXPECT_EQ(generators(dlg.diagram), states[1]);
    EXPECT_TRUE(offered(window, ID_EDIT_REDO));
    QTest::keyClick(&window, Qt::Key_G);
    const Generators after_new_command = generators(dlg.diagram);
    EXPECT_FALSE(offered(window, ID_EDIT_REDO));
    EXPECT_EQ(shown(window, ID_EDIT_REDO), QStringLiteral("Redo\tCtrl+Shift+Z"));
    redo(window);
    EXPECT_EQ(generators(dlg.diagram), after_new_command);
    // Goes through the menu item instead of the shortcut. It takes back the grid made after the
    // redo, hence `states[1]`.
    edit_item(window, ID_EDIT_UNDO).trigger();
    EXPECT_EQ(generators(dlg.diagram), states[1]);
  });
}

// Lloyd (repeat) switched on during a run beside the window starts when
// that run's stretch ends: the state it starts from is a step back of its
// own, between the repetition and the run before it.
TEST_F(Undo, ARepetitionSwitchedOnDuringARunIsAStepOfItsOwn)
{
  open([this](QWidget& window) {
    // Enough generators for the run to be still going when the menu click returns, which the check
    // of `busy` below relies on.
    dlg.generator_count = 5000;
    QTest::keyClick(&window, Qt::Key_R);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    const Generators seeded = generators(dlg.diagram);
    click_menu_item(window, QStringLiteral("Algorithms"), QStringLiteral("Lloyd (100 iterations)"));
    ASSERT_TRUE(dlg.busy());
    // Ctrl+L is a toggle: this press switches the repetition on during the run, the next one off.
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(wait_for([this] { return dlg.document.relaxation.steps_done() >= 3; }));
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    EXPECT_EQ(shown(window, ID_EDIT_UNDO), QStringLiteral("Undo Lloyd run\tCtrl+Z"));
    undo(window);
    // Both steps carry the same name, so only the state between them tells two steps from one: the
    // first undo must stop short of the seeding, the second must reach it.
    EXPECT_NE(generators(dlg.diagram), seeded);
    EXPECT_EQ(shown(window, ID_EDIT_UNDO), QStringLiteral("Undo Lloyd run\tCtrl+Z"));
    undo(window);
    EXPECT_EQ(generators(dlg.diagram), seeded);
  });
}

struct Named_command {
  // Becomes part of the test's name, which GoogleTest limits to letters, digits and underscores.
  const char* name;
  std::function<void(QWidget& window)> act;
  const char* undo_text;
};

// Adds the parameter to the fixture; every command runs in a dialog of its own, so its step is the
// newest one in the history.
class UndoNames : public Undo, public testing::WithParamInterface<Named_command> {};

TEST_P(UndoNames, UndoSaysWhatItTakesBack)
{
  open([this](QWidget& window) {
    GetParam().act(window);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    EXPECT_EQ(shown(window, ID_EDIT_UNDO), QString::fromUtf8(GetParam().undo_text));
  });
}

INSTANTIATE_TEST_SUITE_P(
    Commands, UndoNames,
    testing::Values(
        Named_command{"LloydRun",
                      [](QWidget& window) {
                        click_menu_item(window, QStringLiteral("Algorithms"),
                                        QStringLiteral("Lloyd (100 iterations)"));
                      },
                      "Undo Lloyd run\tCtrl+Z"},
        Named_command{"Clear",
                      [](QWidget& window) {
                        click_menu_item(window, QStringLiteral("Generators"), QStringLiteral("Clear"));
                      },
                      "Undo Clear\tCtrl+Z"},
        Named_command{"Click",
                      [](QWidget& window) {
                        QWindow* surface = client_surface(window);
                        QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier,
                                          QPoint(surface->width() / 3, surface->height() / 3));
                      },
                      "Undo Added generators\tCtrl+Z"}),
    [](const testing::TestParamInfo<Named_command>& info) { return std::string(info.param.name); });

// Beyond the size that runs at once, the kept generators go back beside the
// window, as a seeding does.
TEST_F(Undo, LargeStatesComeBackBesideTheWindow)
{
  open([this](QWidget& window) {
    const Generators before = generators(dlg.diagram);
    dlg.generator_count = CPlenkoDlg::inline_generators + 1000;
    QTest::keyClick(&window, Qt::Key_R);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    const Generators after = generators(dlg.diagram);
    // Brings back the few generators of the start; only the redo restores the large set, so only
    // there is the dialog expected to be busy.
    undo(window);
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    EXPECT_EQ(generators(dlg.diagram), before);
    redo(window);
    EXPECT_TRUE(dlg.busy());
    ASSERT_TRUE(wait_for([this] { return !dlg.busy(); }));
    EXPECT_EQ(generators(dlg.diagram), after);
  });
}

// Changing the domain wraps generators across the sides of the new one;
// Undo brings back the domain with the generators, at once and beside the
// window alike, and Redo changes it again.
TEST_F(Undo, ADomainChangeComesBackWithItsGenerators)
{
  open([this](QWidget& window) {
    // One count below the limit for working at once and one above it, so both ways of restoring
    // are taken.
    for (const std::size_t count : {std::size_t(200), CPlenkoDlg::inline_generators + 1000}) {
      dlg.generator_count = unsigned(count);
      QTest::keyClick(&window, Qt::Key_R);
      ASSERT_TRUE(wait_for([this] { return !dlg.busy(); })) << count;
      const Generators square = generators(dlg.diagram);
      // The new domain is about 0.866 high instead of 1, so generators above that height have to
      // wrap.
      item(window, "Domain", "Hexagonal period (height √3/2)")->trigger();
      ASSERT_TRUE(wait_for([this] { return !dlg.busy(); })) << count;
      const Generators wrapped = generators(dlg.diagram);
      ASSERT_NE(wrapped, square) << count;
      undo(window);
      ASSERT_TRUE(wait_for([this] { return !dlg.busy(); })) << count;
      EXPECT_EQ(dlg.diagram.domain().kind, Domain::square) << count;
      EXPECT_DOUBLE_EQ(dlg.view.domain_height(), 1) << count;
      EXPECT_EQ(generators(dlg.diagram), square) << count;
      redo(window);
      ASSERT_TRUE(wait_for([this] { return !dlg.busy(); })) << count;
      EXPECT_EQ(dlg.diagram.domain().kind, Domain::periodic) << count;
      EXPECT_NEAR(dlg.view.domain_height(), std::sqrt(3.0) / 2, 1e-6) << count;
      EXPECT_EQ(generators(dlg.diagram), wrapped) << count;
      EXPECT_TRUE(dlg.diagram.is_valid()) << count;
      // The next round expects to start from, and return to, the unit square.
      item(window, "Domain", "Unit square")->trigger();
    }
  });
}

TEST(GeneratorHistory, KeepsAtMostTwentyStatesWithinItsBudgetDroppingTheOldestFirst)
{
  const std::vector<Point> one{Point(0.5f, 0.5f)};
  const std::vector<Point> two{Point(0.1f, 0.1f), Point(0.2f, 0.2f)};
  // A megabyte is far more than the 325 points recorded below need, so only the limit on the
  // number of states can drop any.
  Generator_history many(1 << 20);
  for (int k = 0; k < 25; ++k) {
    // State k holds k + 1 points, so its size tells which one it is.
    const std::vector<Point> state(k + 1, Point(0.5f, 0.5f));
    EXPECT_TRUE(many.record(state.begin(), state.end(), Domain()));
  }
  EXPECT_EQ(many.states(), Generator_history::most_states);
  EXPECT_EQ(many.undo_points().size(), 25u);
  std::size_t oldest = 0;
  while (many.can_undo()) {
    oldest = many.undo_points().size();
    many.undo(one.begin(), one.end(), Domain());
  }
  // Of the sizes 1 to 25 the last twenty stay, 6 to 25; the size seen last on the way back is the
  // oldest.
  EXPECT_EQ(oldest, 6u);

  Generator_history small(3 * sizeof(Point));
  EXPECT_TRUE(small.record(one.begin(), one.end(), Domain()));
  EXPECT_TRUE(small.record(two.begin(), two.end(), Domain()));  // 3 points: the budget
  EXPECT_TRUE(small.record(two.begin(), two.end(), Domain()));  // the oldest goes
  // The third record would make five points. Dropping the single point leaves four, still over the
  // budget of three, so the first pair goes as well and one state of two points remains.
  EXPECT_EQ(small.states(), 1u);
  EXPECT_EQ(small.bytes(), 2 * sizeof(Point));
  // Making room by dropping old states does not count as a loss; only a state that could not be
  // recorded does.
  EXPECT_FALSE(small.lost_a_state());
  const std::vector<Point> four(4, Point(0.3f, 0.3f));
  EXPECT_FALSE(small.record(four.begin(), four.end(), Domain()));  // larger than the whole budget
  EXPECT_TRUE(small.lost_a_state());
  EXPECT_EQ(small.states(), 1u);  // and costs the others nothing
}

TEST_F(Undo, AStateThatCannotBeKeptIsToldInTheStatusBar)
{
  open([this](QWidget& window) {
    // What gets recorded is the state a command replaces, so the size that matters is that of the
    // diagram before the key, not after it.
    dlg.document.undo_history = Generator_history(10 * sizeof(Point));
    dlg.generator_count = 5;
    QTest::keyClick(&window, Qt::Key_R);  // the twenty shown do not fit
    dlg.RedrawWindow();
    EXPECT_TRUE(status_pane(window, CPlenkoDlg::view_message_pane).contains("Undo"));
    QTest::keyClick(&window, Qt::Key_R);  // the five shown do
    dlg.RedrawWindow();
    EXPECT_FALSE(status_pane(window, CPlenkoDlg::view_message_pane).contains("Undo"));
  });
}

// Quit, the close box and Open ask before they replace generators that
// changed since they were last saved or loaded; Cancel keeps everything.
TEST_F(Undo, QuitCloseAndOpenAskToSaveChangedGenerators)
{
  const struct {
    const char* name;
    std::function<void(QWidget&)> leave;
  } ways[] = {
      {"Ctrl+Q", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Q, Qt::ControlModifier); }},
      {"close box", [](QWidget& w) { w.close(); }},
  };
  for (const auto& way : ways) {
    // Leaving ends the dialog, so each way gets a fresh one, made the application's main window
    // before it runs.
    Recording_dlg window_dlg;
    theApp.main_window = &window_dlg;
    Save_question question;
    const int result = run_modal(window_dlg, [&](QWidget& window) {
      // Makes the generators differ from those at the start; otherwise there would be no question.
      QTest::keyClick(&window, Qt::Key_R);
      answer_save_question("Cancel", question);
      way.leave(window);
      // Can be checked straight away, because `leave` returns only after the question has been
      // answered.
      EXPECT_TRUE(question.asked) << way.name;
      EXPECT_EQ(question.text, "Save changes?");
      EXPECT_EQ(question.buttons.size(), 3);
      for (const char* caption : {"Save", "Discard", "Cancel"})
        EXPECT_TRUE(question.buttons.contains(caption)) << caption;
      EXPECT_TRUE(window.isVisible()) << way.name;
      // The cancelled attempt used up its poller, so the second one needs its own; discarding then
      // lets the dialog end.
      answer_save_question("Discard", question);
      way.leave(window);
    });
    EXPECT_EQ(result, IDCANCEL) << way.name;
  }
}

TEST_F(Undo, SavingFromTheQuestionWritesTheGeneratorsAndEnds)
{
  Temporary_folder folder;
  const std::string file = folder.file("kept.csv");
  Generators shown;
  Save_question question;
  const int result = run_modal(dlg, [&](QWidget& window) {
    QTest::keyClick(&window, Qt::Key_R);
    shown = generators(dlg.diagram);
    answer_save_question("Save", question);
    // Armed together with the answer, as choosing Save leads on to the file dialog within the same
    // key press.
    choose_file_once_in_front(file);
    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    wait_for([&window] { return !window.isVisible(); });
  });
  EXPECT_EQ(result, IDCANCEL);
  const std::vector<Point> saved = read_points(file);
  // An exact comparison: the file has to carry enough digits for each coordinate to read back as
  // the same number.
  EXPECT_EQ(Generators(saved.begin(), saved.end()), shown);
}

// Unchanged: as started, as just saved or loaded, or undone back to that.
TEST_F(Undo, GeneratorsSavedLoadedOrUndoneBackToThemQuitWithoutAQuestion)
{
  Temporary_folder folder;
  const std::string file = folder.write("three.csv", "0.1,0.1\n0.9,0.2\n0.5,0.8\n");
  const struct {
    const char* name;
    std::function<void(QWidget&)> before_quitting;
  } cases[] = {
      {"as started", [](QWidget&) {}},
      {"saved", [&](QWidget& w) {
         QTest::keyClick(&w, Qt::Key_R);
         choose_file_once_in_front(folder.file("saved.csv"));
         QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
       }},
      {"loaded", [&](QWidget& w) {
         QTest::keyClick(&w, Qt::Key_R);
         // May be local, since Ctrl+O below returns only once the question and the file dialog are
         // done.
         Save_question question;
         answer_save_question("Discard", question);
         choose_file_once_in_front(file);
         QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
       }},
      {"undone", [](QWidget& w) {
         // A change followed by its undo must count as no change at all, not as two.
         QTest::keyClick(&w, Qt::Key_L);
         undo(w);
       }},
  };
  for (const auto& c : cases) {
    Recording_dlg window_dlg;
    theApp.main_window = &window_dlg;
    const int result = run_modal(window_dlg, [&](QWidget& window) {
      c.before_quitting(window);
      // No answer is armed for this key, as Quit is expected to end the dialog directly.
      QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
    });
    EXPECT_EQ(result, IDCANCEL) << c.name;
  }
}

// Seeding keeps its immediate behaviour; Open asks first, and Cancel there
// opens no file dialog.
TEST_F(Undo, SeedingAsksNothingAndCancellingTheQuestionOpensNoFile)
{
  open([this](QWidget& window) {
    QTest::keyClick(&window, Qt::Key_R);
    QTest::keyClick(&window, Qt::Key_G);
    // The dialog runs modally itself, so it is the active modal widget exactly when no question or
    // file dialog lies over it.
    EXPECT_EQ(QApplication::activeModalWidget(), &window);
    Save_question question;
    answer_save_question("Cancel", question);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(question.asked);
    // Had Open gone on after Cancel, a file dialog would be in front instead.
    EXPECT_EQ(QApplication::activeModalWidget(), &window);
  });
}
