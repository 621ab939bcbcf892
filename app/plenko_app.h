#ifndef PLENKO_APP_H
#define PLENKO_APP_H

#include "app/platform/resources.h"
#include "app/platform/win_app.h"
#include "command_line/opening.h"

#include <optional>

// Runs the main dialog modally; when it ends, the program ends.
class CPlenkoApp : public CWinApp {
public:
  CPlenkoApp();

  bool InitInstance() override;
  bool ProcessMessageFilter(int code, MSG* message) override;
  void ProcessWndProcException(std::exception_ptr failure) override;

  HACCEL accelerators = nullptr;
  // What the command line asked the main window to open on.
  std::optional<Opening> opening;
};

extern CPlenkoApp theApp;

#endif
