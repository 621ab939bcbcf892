#ifndef PLENKO_APP_H
#define PLENKO_APP_H

#include "app/platform/resources.h"
#include "app/platform/win_app.h"

// Runs the main dialog modally; when it ends, the program ends.
class CPlenkoApp : public CWinApp {
public:
  CPlenkoApp();

  bool InitInstance() override;
  bool ProcessMessageFilter(int code, MSG* message) override;

  HACCEL accelerators = nullptr;
};

extern CPlenkoApp theApp;

#endif
