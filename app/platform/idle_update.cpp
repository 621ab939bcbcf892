#include "app/platform/idle_update.h"

#include <QTimer>

void update_when_idle(QObject& context, std::function<void()> update)
{
  auto* timer = new QTimer(&context);
  QObject::connect(timer, &QTimer::timeout, &context, std::move(update));
  timer->start(100);
}
