// How the window answers while long work runs beside it, measured on the
// real window with real events (run it on a display, or under xvfb-run):
// - while one Lloyd step of 10^7 generators runs, the time a menu takes to
//   show and the time Escape takes to end the work;
// - while Lloyd (repeat) runs at 10^6, how many of 20 presses of Ctrl+L
//   take effect before the next step;
// - closing the window during a step at 10^7: the time until the window is
//   gone, and until the diagram is freed.
// Sizes can be given as the first two arguments, for a quicker look.

#include "app/plenko_app.h"
#include "app/plenko_dlg.h"
#include "app/platform/application.h"
#include "bench/scripted_window.h"
#include "resources/resource.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_between(Clock::time_point from, Clock::time_point to)
{
  return std::chrono::duration<double>(to - from).count();
}

bool wait_until(const std::function<bool()>& condition, int seconds)
{
  return QTest::qWaitFor(condition, seconds * 1000);
}

QMenu* popup_of(QWidget& window, const QString& title)
{
  for (QAction* action : window.findChild<QMenuBar*>()->actions())
    if (action->text().remove('&') == title)
      return action->menu();
  return nullptr;
}

void seed(CPlenkoDlg& dlg, QWidget& window, std::uint32_t count)
{
  dlg.generator_count = count;
  QTest::keyClick(&window, Qt::Key_R);
  wait_until([&dlg] { return !dlg.busy(); }, 600);
  QTest::qWait(200);
}

void menu_and_escape_during_a_step(CPlenkoDlg& dlg, QWidget& window, std::uint32_t count)
{
  seed(dlg, window, count);
  for (int trial = 0; trial < 3; ++trial) {
    QTest::keyClick(&window, Qt::Key_L);
    QTest::qWait(300 + 400 * trial);  // into the step's centroids, then its moves
    QMenu* menu = popup_of(window, QStringLiteral("View"));
    const Clock::time_point asked = Clock::now();
    menu->popup(window.mapToGlobal(QPoint(30, 30)));
    wait_until([menu] { return menu->isVisible(); }, 60);
    QTest::qWait(1);  // the menu's first paint
    const double menu_seconds = seconds_between(asked, Clock::now());
    menu->hide();
    const bool was_busy = dlg.busy();
    const Clock::time_point escape = Clock::now();
    QTest::keyClick(&window, Qt::Key_Escape);
    wait_until([&dlg] { return !dlg.busy(); }, 600);
    std::printf("step of %u generators, trial %d: menu shown after %.3f s; %s %.3f s after Escape\n",
                count, trial, menu_seconds, was_busy ? "work ended" : "(step already over)",
                seconds_between(escape, Clock::now()));
  }
}

void ctrl_l_presses_during_repeat(CPlenkoDlg& dlg, QWidget& window, std::uint32_t count)
{
  seed(dlg, window, count);
  std::mt19937 random(7);
  int heard = 0;
  for (int press = 0; press < 20; ++press) {
    const bool was_on = dlg.lloyd_repeat;
    QTest::keyClick(&window, Qt::Key_L, Qt::ControlModifier);
    bool took_effect = dlg.lloyd_repeat != was_on;
    if (was_on) {  // no step may start once it is off
      wait_until([&dlg] { return !dlg.busy(); }, 600);
      const std::size_t stopped = dlg.diagram.lloyd_iterations();
      QTest::qWait(500);
      took_effect = took_effect && !dlg.busy() && dlg.diagram.lloyd_iterations() == stopped;
    } else {  // a step starts
      took_effect = took_effect && wait_until([&dlg] { return dlg.document.relaxation.steps_done() >= 1; }, 600);
      QTest::qWait(std::uniform_int_distribution<int>(0, 3000)(random));
    }
    heard += took_effect ? 1 : 0;
  }
  std::printf("Lloyd (repeat) at %u generators: %d of 20 presses of Ctrl+L took effect\n", count,
              heard);
}

Clock::time_point close_asked;

void close_during_a_step(CPlenkoDlg& dlg, QWidget& window, std::uint32_t count)
{
  seed(dlg, window, count);
  QTest::keyClick(&window, Qt::Key_L);
  QTest::qWait(500);
  std::printf("closing during a step of %u generators (%s)\n", count,
              dlg.busy() ? "under way" : "already over");
  close_asked = Clock::now();
  window.close();
}

}  // namespace

int main(int argc, char** argv)
{
  const std::uint32_t step_size = argc > 1 ? std::uint32_t(std::atol(argv[1])) : 10000000;
  const std::uint32_t repeat_size = argc > 2 ? std::uint32_t(std::atol(argv[2])) : 1000000;
  Application application(argc, argv);
  theApp.accelerators = LoadAccelerators(IDR_ACCELERATOR);
  {
    CPlenkoDlg dlg;
    theApp.main_window = &dlg;
    when_window_shown([&](QWidget& window) {
      menu_and_escape_during_a_step(dlg, window, step_size);
      ctrl_l_presses_during_repeat(dlg, window, repeat_size);
      close_during_a_step(dlg, window, step_size);
    });
    dlg.DoModal();
    std::printf("window gone %.3f s after the close box\n", seconds_between(close_asked, Clock::now()));
    theApp.main_window = nullptr;
  }
  std::printf("diagram freed %.3f s after the close box\n", seconds_between(close_asked, Clock::now()));
  return 0;
}
