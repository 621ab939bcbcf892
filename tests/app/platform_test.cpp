/*
 * Drives the main dialog with simulated keys, clicks, menu items and timers, and runs jobs on a
 * worker thread beside the event loop. The dialog tests act inside a callback given to run_modal,
 * while the dialog is open, and then compare what it has recorded of its commands, ticks, paints
 * and presses. The worker tests need no dialog, but they do need waits that run the event loop,
 * because the ends of jobs are delivered there.
 */
#include "app/plenko_app.h"
#include "app/platform/worker_thread.h"
#include "resources/resource.h"
#include "tests/app/shell_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

QMenu* popup_named(QWidget& window, const QString& title)
{
  for (QAction* popup : window.findChild<QMenuBar*>()->actions()) {
    if (shown_text(popup->text()) == title)
      return popup->menu();
  }
  return nullptr;
}

QAction* item_named(QMenu& menu, const QString& text)
{
  for (QAction* item : menu.actions()) {
    if (shown_text(item->text()) == text)
      return item;
  }
  return nullptr;
}

}  // namespace

struct Key_row {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores: CtrlShiftL, without plus signs.
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  unsigned int command;  // 0: the key is no accelerator
};

class Accelerator : public MainDialog, public testing::WithParamInterface<Key_row> {};

TEST_P(Accelerator, TranslatesOnlyTheExactModifiers)
{
  const Key_row& row = GetParam();
  run_modal(dlg, [&row](QWidget& window) {
    // The O key opens a modal dialog, which would hold the key click until it closes; the Escape
    // that closes it must therefore be arranged before the key is sent.
    if (row.command == ID_EDIT_OPTIONS)
      when_modal_opens([](QWidget& options) { QTest::keyClick(&options, Qt::Key_Escape); });
    QTest::keyClick(&window, row.key, row.modifiers);
  });
  // The whole list is compared, so a key that sends its command twice fails as surely as one that
  // sends none; a row with command 0 expects an empty list.
  const std::vector<unsigned int> expected =
      row.command ? std::vector<unsigned int>{row.command} : std::vector<unsigned int>{};
  EXPECT_EQ(dlg.commands, expected);
}

// L stands here with five sets of modifiers: alone and with Ctrl it has two different commands,
// while Shift, Alt and Ctrl+Shift must give nothing rather than fall back to one of these.
INSTANTIATE_TEST_SUITE_P(
    Table132, Accelerator,
    testing::Values(Key_row{"G", Qt::Key_G, Qt::NoModifier, ID_GENERATORS_ONAGRID},
                    Key_row{"R", Qt::Key_R, Qt::NoModifier, ID_GENERATORS_RANDOM},
                    Key_row{"L", Qt::Key_L, Qt::NoModifier, ID_ALGORITHMS_LLOYD},
                    Key_row{"CtrlL", Qt::Key_L, Qt::ControlModifier, ID_ALGORITHMS_LLOYDREPEAT},
                    Key_row{"C", Qt::Key_C, Qt::NoModifier, ID_VIEW_CENTROIDS},
                    Key_row{"D", Qt::Key_D, Qt::NoModifier, ID_VIEW_DELAUNAYEDGES},
                    Key_row{"V", Qt::Key_V, Qt::NoModifier, ID_VIEW_VORONOIEDGES},
                    Key_row{"O", Qt::Key_O, Qt::NoModifier, ID_EDIT_OPTIONS},
                    Key_row{"ShiftL", Qt::Key_L, Qt::ShiftModifier, 0},
                    Key_row{"AltL", Qt::Key_L, Qt::AltModifier, 0},
                    Key_row{"CtrlShiftL", Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier, 0},
                    Key_row{"CtrlG", Qt::Key_G, Qt::ControlModifier, 0},
                    Key_row{"X", Qt::Key_X, Qt::NoModifier, 0}),
    [](const testing::TestParamInfo<Key_row>& info) { return std::string(info.param.name); });

TEST_F(MainDialog, KeysInTheDrawnAreaAreTranslatedForTheDialog)
{
  // The key goes to the window of the drawn area and not to the dialog itself, so it reaches the
  // accelerators only if it is passed on.
  run_modal(dlg, [](QWidget& window) { QTest::keyClick(client_surface(window), Qt::Key_V); });
  EXPECT_EQ(dlg.commands, std::vector<unsigned int>{ID_VIEW_VORONOIEDGES});
}

TEST_F(MainDialog, KeysOfAnOpenMenuOrAnotherDialogAreTheirs)
{
  run_modal(dlg, [this](QWidget& window) {
    QMenu* view = popup_named(window, QStringLiteral("View"));
    view->popup(window.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    // L is an accelerator of the main window. Had it leaked through from the menu, or from the
    // edit field below, the list of commands would not be empty at the end.
    QTest::keyClick(view, Qt::Key_L);
    QTest::keyClick(view, Qt::Key_Escape);
    ASSERT_TRUE(wait_for([view] { return !view->isVisible(); }));

    // A second dialog opened within the first one's callback, so that both are open when the key
    // is typed.
    CDialog options(IDD_DIALOG_OPTIONS);
    run_modal(options, [](QWidget& dialog) {
      auto* edit = dialog.findChild<QLineEdit*>();
      QTest::keyClick(edit, Qt::Key_L);
      EXPECT_EQ(edit->text(), QStringLiteral("l"));
    });
    EXPECT_TRUE(dlg.commands.empty());
  });
}

TEST_F(MainDialog, MenuItemsSendTheirCommandsAndShowCheckMarksOfUpdateHandlers)
{
  run_modal(dlg, [this](QWidget& window) {
    QMenu* view = popup_named(window, QStringLiteral("View"));
    QAction* voronoi = item_named(*view, QStringLiteral("Voronoi edges\tV"));
    QAction* centroids = item_named(*view, QStringLiteral("Centroids\tC"));
    // Both changes are covered, on to off and off to on. The flag is set before the menu pops up,
    // as the mark is brought up to date when the menu opens.
    for (bool shown : {true, false, true}) {
      dlg.show_voronoi_edges = shown;
      view->popup(window.mapToGlobal(QPoint(0, 0)));
      EXPECT_EQ(voronoi->isChecked(), shown);
      EXPECT_FALSE(centroids->isChecked());
      view->hide();
    }
    centroids->trigger();
    // One command in the list also shows that opening the menu three times sent none.
    EXPECT_EQ(dlg.commands, std::vector<unsigned int>{ID_VIEW_CENTROIDS});
  });
}

TEST_F(MainDialog, TimersTickByNumberRestartWhenSetAgainAndStopWhenKilled)
{
  run_modal(dlg, [this](QWidget&) {
    EXPECT_EQ(dlg.SetTimer(1, 1), 1u);
    EXPECT_EQ(dlg.SetTimer(2, 1), 2u);
    ASSERT_TRUE(wait_for([this] { return dlg.ticks[1] >= 3 && dlg.ticks[2] >= 3; }));

    // Without the restart, timer 1 would go on ticking at its first period and the comparison
    // after the wait would fail.
    dlg.SetTimer(1, 3600000);  // restarted with a period longer than the test
    EXPECT_TRUE(dlg.KillTimer(2));
    // A second kill of the same number, like the kill of one that was not set, reports false.
    EXPECT_FALSE(dlg.KillTimer(2));
    EXPECT_FALSE(dlg.KillTimer(77));
    // A copy, so that ticks arriving during the wait change only the dialog's own map.
    const std::map<unsigned int, int> stopped = dlg.ticks;
    QTest::qWait(50);
    EXPECT_EQ(dlg.ticks, stopped);
    // True here shows that timer 1 was still set and merely silent during the wait.
    EXPECT_TRUE(dlg.KillTimer(1));
  });
}

TEST_F(MainDialog, ModalDialogBlocksItsOwnerWhileTheOwnersTimersKeepFiring)
{
  run_modal(dlg, [this](QWidget& window) {
    QWindow* surface = client_surface(window);
    dlg.SetTimer(1, 1);
    CDialog about(IDD_ABOUTBOX);
    const int result = run_modal(about, [this, surface](QWidget& box) {
      // Counted from inside the box, so the three further ticks must come while it is open.
      const int ticks = dlg.ticks[1];
      EXPECT_TRUE(wait_for([&] { return dlg.ticks[1] >= ticks + 3; }));
      QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
      QTest::mouseClick(box.findChild<QPushButton*>(), Qt::LeftButton);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(dlg.left_presses.empty());

    // The same click at the same place now counts, so it was the open box that kept the first one
    // out, not the position.
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(dlg.left_presses.size(), 1u);
  });
}

TEST_F(MainDialog, InvalidatingPaintsLaterOnceAndRedrawingPaintsAtOnce)
{
  run_modal(dlg, [this](QWidget&) {
    ASSERT_TRUE(wait_for([this] { return dlg.paints > 0; }));
    // Lets paints still pending from the opening run first; otherwise they would be added to the
    // count taken next.
    QTest::qWait(50);
    const int painted = dlg.paints;

    dlg.InvalidateRect(nullptr, false);
    dlg.InvalidateRect(nullptr, false);
    // No events have been processed since the two calls, so nothing may be painted yet; the two
    // then merge into one paint.
    EXPECT_EQ(dlg.paints, painted);
    ASSERT_TRUE(wait_for([&] { return dlg.paints == painted + 1; }));

    for (int i = 1; i <= 3; ++i) {
      dlg.RedrawWindow(RDW_INVALIDATE | RDW_UPDATENOW);
      // There is no wait in the loop, so each call must paint before it returns: the counts run
      // painted + 2, + 3, + 4.
      EXPECT_EQ(dlg.paints, painted + 1 + i);
    }
  });
}

TEST_F(MainDialog, WaitCursorShowsBetweenBeginAndEnd)
{
  run_modal(dlg, [this](QWidget&) {
    dlg.BeginWaitCursor();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    dlg.EndWaitCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  });
}

TEST_F(MainDialog, MousePositionsArriveInDevicePixelsOfTheClientArea)
{
  run_modal(dlg, [this](QWidget& window) {
    QWindow* surface = client_surface(window);
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, QPoint(10, 30));
    ASSERT_EQ(dlg.left_presses.size(), 1u);
    const qreal ratio = surface->devicePixelRatio();
    // The click is given in logical pixels and recorded in device pixels, with the fraction cut
    // off: at a ratio of 1.25, (10, 30) arrives as (12, 37).
    EXPECT_EQ(dlg.left_presses[0].x, int(10 * ratio));
    EXPECT_EQ(dlg.left_presses[0].y, int(30 * ratio));
  });
}

// Jobs run on another thread, in order; their ends run on this one, from
// its event loop, and again after a stop. A stop drops the ends not yet run.
TEST(WorkerThread, RunsJobsInOrderAndTheirEndsOnTheWindowsThread)
{
  Worker_thread worker;
  std::vector<int> ends;
  std::vector<std::thread::id> ended_on;
  std::thread::id worked_on;
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < 3; ++k)
      worker.post([&worked_on] { worked_on = std::this_thread::get_id(); },
                  [&ends, &ended_on, k] {
                    ends.push_back(k);
                    ended_on.push_back(std::this_thread::get_id());
                  });
    // Ends add up over the rounds: 3 after the first, 6 after the second, which is reached only if
    // the worker takes jobs again after stop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends.size() == 3u * (round + 1); }, 5000));
    EXPECT_NE(worked_on, std::this_thread::get_id());
    worker.stop();
  }
  EXPECT_EQ(ends, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  for (const std::thread::id id : ended_on)
    EXPECT_EQ(id, std::this_thread::get_id());

  bool ended = false;
  worker.post([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); },
              [&ended] { ended = true; });
  // No event loop runs between the post and the stop, so the end cannot have run yet, whether or
  // not the job is finished. The wait after it gives a wrongly kept end the chance to show itself.
  worker.stop();
  QTest::qWait(50);
  EXPECT_FALSE(ended);
}

// A job that throws ends the job, not the program: its end gives way to the
// report of what it threw, and the jobs after it run as before.
TEST(WorkerThread, AJobThatThrowsIsReportedAndTheNextJobsRun)
{
  Worker_thread worker;
  QString message;
  // Arranged before the jobs are posted, as the report opens a box that has to be answered for the
  // test to go on.
  answer_next_message_box(message);
  bool failed_job_ended = false;
  bool next_job_ended = false;
  worker.post([] { throw std::runtime_error("the job could not finish"); },
              [&failed_job_ended] { failed_job_ended = true; });
  worker.post([] {}, [&next_job_ended] { next_job_ended = true; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return next_job_ended && !message.isEmpty(); }, 5000));
  EXPECT_EQ(message.toStdString(), "the job could not finish");
  // Ends come in the order of their jobs, so once the second has run, the first is not merely
  // late.
  EXPECT_FALSE(failed_job_ended);
}
