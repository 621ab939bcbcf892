#include "app/platform/gl_start_check.h"

#include <GL/gl.h>
#include <QOpenGLContext>

#include <errno.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <iterator>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

const char reason[] = ": OpenGL cannot start drawing: not enough memory\n";

void put(const char* text, std::size_t size)
{
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, size);
}

// Safe in a signal handler: write and _exit only.
[[noreturn]] void say_drawing_cannot_start()
{
  put(program_invocation_short_name, std::strlen(program_invocation_short_name));
  put(reason, sizeof reason - 1);
  _exit(1);
}

void on_fatal_signal(int)
{
  say_drawing_cannot_start();
}

const int fatal_signals[] = {SIGSEGV, SIGBUS, SIGABRT};

// One line, one point and one triangle: each kind of primitive the window
// draws starts its own part of the pipeline.
void draw_once()
{
  glClear(GL_COLOR_BUFFER_BIT);
  glBegin(GL_LINES);
  glVertex2f(0, 0);
  glVertex2f(1, 1);
  glEnd();
  glBegin(GL_POINTS);
  glVertex2f(0.5f, 0.5f);
  glEnd();
  glBegin(GL_TRIANGLES);
  glVertex2f(0, 0);
  glVertex2f(1, 0);
  glVertex2f(0, 1);
  glEnd();
  glFinish();
}

// Mesa may also wait for ever for a thread of its own that could not get
// its memory. A first draw takes well under a second, so one still under
// way after this long never ends; and where not even a thread to watch it
// can start, Mesa's own threads could not either.
class Watchdog {
public:
  Watchdog()
  try : thread([this] { watch(); }) {
  } catch (const std::system_error&) {
    say_drawing_cannot_start();
  }

  ~Watchdog()
  {
    {
      std::lock_guard<std::mutex> lock(mutex);
      ended = true;
    }
    done.notify_one();
    thread.join();
  }

private:
  void watch()
  {
    std::unique_lock<std::mutex> lock(mutex);
    if (!done.wait_for(lock, std::chrono::seconds(20), [this] { return ended; }))
      say_drawing_cannot_start();
  }

  std::mutex mutex;
  std::condition_variable done;
  bool ended = false;
  std::thread thread;
};

}  // namespace

void start_drawing_or_exit(const std::function<void()>& start)
{
  const Watchdog watchdog;
  struct sigaction crash {};
  crash.sa_handler = on_fatal_signal;
  sigemptyset(&crash.sa_mask);
  struct sigaction before[std::size(fatal_signals)];
  for (std::size_t k = 0; k < std::size(fatal_signals); ++k)
    sigaction(fatal_signals[k], &crash, &before[k]);
  try {
    start();
    if (QOpenGLContext::currentContext())
      draw_once();
  } catch (...) {
    say_drawing_cannot_start();
  }
  for (std::size_t k = 0; k < std::size(fatal_signals); ++k)
    sigaction(fatal_signals[k], &before[k], nullptr);
}
