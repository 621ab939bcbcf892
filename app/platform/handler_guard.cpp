/*
 * Keeps a single failure between the handler that threw it and the event loop that reports it.
 * pass_failure_on stores the exception and queues tell_waiting_failure, which empties the slot
 * before it calls the application.
 */
#include "app/platform/handler_guard.h"

#include "app/platform/win_app.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdio>
#include <utility>

namespace {

std::exception_ptr waiting;
bool telling = false;

void tell_waiting_failure()
{
  const std::exception_ptr failure = std::exchange(waiting, nullptr);
  CWinApp* app = AfxGetApp();
  if (!failure || !app)
    return;
  // Stays set while the report runs, so that a handler failing under it is turned away by
  // pass_failure_on instead of queueing another report.
  telling = true;
  try {
    app->ProcessWndProcException(failure);
  } catch (...) {
    std::fputs("the report of a failure failed in its turn\n", stderr);
  }
  telling = false;
}

}  // namespace

void pass_failure_on(std::exception_ptr failure) noexcept
{
  if (waiting || telling || !QCoreApplication::instance())
    return;
  waiting = std::move(failure);
  try {
    QMetaObject::invokeMethod(QCoreApplication::instance(), tell_waiting_failure,
                              Qt::QueuedConnection);
  } catch (...) {
    waiting = nullptr;  // nothing left to tell it with
  }
}
