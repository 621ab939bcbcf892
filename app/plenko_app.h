#ifndef PLENKO_APP_H
#define PLENKO_APP_H

#include "app/platform/resources.h"
#include "app/platform/win_app.h"
#include "diagram/diagram.h"

#include <optional>
#include <string>
#include <vector>

// Runs the main dialog modally; when it ends, the program ends.
class CPlenkoApp : public CWinApp {
public:
  CPlenkoApp();

  bool InitInstance() override;
  bool ProcessMessageFilter(int code, MSG* message) override;

  HACCEL accelerators = nullptr;
  // The generators of the file given on the command line, if one was.
  std::optional<std::vector<Diagram::Point>> start_points;
  Domain start_domain;
  std::string start_file;
};

extern CPlenkoApp theApp;

#endif
