/*
 * A repeating 100 ms timer, made a child of `context`, runs the update through guarded(), so that
 * a throw stops short of Qt's loop.
 */
#include "app/platform/idle_update.h"

#include "app/platform/handler_guard.h"

#include <QTimer>

void update_when_idle(QObject& context, std::function<void()> update)
{
  auto* timer = new QTimer(&context);
  QObject::connect(timer, &QTimer::timeout, &context,
                   [update = std::move(update)] { guarded(update); });
  timer->start(100);
}
