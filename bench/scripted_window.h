#ifndef PLENKO_BENCH_SCRIPTED_WINDOW_H
#define PLENKO_BENCH_SCRIPTED_WINDOW_H

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `script` inside the main window's own loop, given the window once it
// is on screen; DoModal starts that loop.
inline void when_window_shown(const std::function<void(QWidget& window)>& script)
{
  QTimer::singleShot(0, [script] {
    QWidget* window = nullptr;
    const bool shown =
        QTest::qWaitFor([&window] { return (window = QApplication::activeModalWidget()) != nullptr; },
                        30000) &&
        QTest::qWaitForWindowExposed(window);
    if (!shown)
      qFatal("The window did not come on screen within 30 seconds");
    script(*window);
  });
}

#endif
