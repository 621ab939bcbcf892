// Lloyd steps per second in the window during "Lloyd until converged" (U),
// against the batch mode's on the same generators, in one run. The window
// is the real one, scripted with real events (run it on a display, or under
// xvfb-run); the batch mode is the program itself, timed with and without
// its steps so that starting and seeding drop out.
//
//   plenko_window_steps [SIZE STEPS]...     default: 10000 300 1000000 10

#include "app/plenko_app.h"
#include "app/plenko_dlg.h"
#include "app/platform/application.h"
#include "bench/scripted_window.h"
#include "diagram/random_source.h"
#include "resources/resource.h"

#include <QProcess>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint32_t seed = 7;

double seconds_since(Clock::time_point from)
{
  return std::chrono::duration<double>(Clock::now() - from).count();
}

bool wait_until(const std::function<bool()>& condition)
{
  return QTest::qWaitFor(condition, 3600 * 1000);
}

double batch_seconds(std::uint32_t size, std::size_t steps)
{
  QProcess batch;
  const Clock::time_point start = Clock::now();
  batch.start(QStringLiteral(PLENKO_EXECUTABLE),
              {"--batch", "--seed", QString::number(seed), "--random", QString::number(size),
               "--steps", QString::number(steps)});
  batch.waitForFinished(-1);
  return seconds_since(start);
}

double batch_steps_per_second(std::uint32_t size, std::size_t steps)
{
  return double(steps) / (batch_seconds(size, steps) - batch_seconds(size, 0));
}

// From the press of U until `steps` steps are done; the window may count
// the last stretch's steps at once, so the steps counted are the ones done.
double window_steps_per_second(CPlenkoDlg& dlg, QWidget& window, std::uint32_t size,
                               std::size_t steps)
{
  dlg.document.random.seed(seed);
  dlg.generator_count = size;
  QTest::keyClick(&window, Qt::Key_R);
  wait_until([&dlg] { return !dlg.busy(); });
  QTest::qWait(200);
  const Clock::time_point start = Clock::now();
  QTest::keyClick(&window, Qt::Key_U);
  wait_until([&dlg, steps] { return dlg.document.relaxation.steps_done() >= steps || !dlg.busy(); });
  const double rate = double(dlg.document.relaxation.steps_done()) / seconds_since(start);
  QTest::keyClick(&window, Qt::Key_Escape);
  wait_until([&dlg] { return !dlg.busy(); });
  return rate;
}

}  // namespace

int main(int argc, char** argv)
{
  std::vector<std::pair<std::uint32_t, std::size_t>> runs;
  for (int i = 1; i + 1 < argc; i += 2)
    runs.emplace_back(std::uint32_t(std::atol(argv[i])), std::size_t(std::atol(argv[i + 1])));
  if (runs.empty())
    runs = {{10000, 300}, {1000000, 10}};
  Application application(argc, argv);
  theApp.accelerators = LoadAccelerators(IDR_ACCELERATOR);
  CPlenkoDlg dlg;
  theApp.main_window = &dlg;
  when_window_shown([&](QWidget& window) {
    for (const auto& [size, steps] : runs) {
      const double in_window = window_steps_per_second(dlg, window, size, steps);
      const double in_batch = batch_steps_per_second(size, steps);
      std::printf("%u generators, %zu steps: window %.2f steps/s, batch %.2f steps/s, ratio %.2f\n",
                  size, steps, in_window, in_batch, in_window / in_batch);
      std::fflush(stdout);
    }
    dlg.EndDialog(IDCANCEL);
  });
  dlg.DoModal();
  theApp.main_window = nullptr;
  return 0;
}
