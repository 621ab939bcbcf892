#ifndef PLENKO_PLATFORM_APPLICATION_H
#define PLENKO_PLATFORM_APPLICATION_H

#include "app/platform/key_filter.h"

#include <QApplication>

#include <memory>

// The windowing system for one run of a program. Without a display to open
// windows on, it ends the program with one line on standard error and a
// non-zero status, instead of the abort Qt would end it with.
class Application {
public:
  Application(int& argc, char** argv);
  ~Application();

private:
  std::unique_ptr<QApplication> app;
  Key_filter keys;
};

#endif
