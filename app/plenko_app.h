#ifndef PLENKO_APP_H
#define PLENKO_APP_H

#include "app/platform/resources.h"
#include "app/platform/win_app.h"
#include "document/start.h"

#include <cstdint>
#include <optional>

// Runs the main dialog modally; when it ends, the program ends.
class CPlenkoApp : public CWinApp {
public:
  CPlenkoApp();

  bool InitInstance() override;
  bool ProcessMessageFilter(int code, MSG* message) override;
  void ProcessWndProcException(std::exception_ptr failure) override;

  HACCEL accelerators = nullptr;
  // The seed the command line fixed, if it did.
  std::optional<std::uint32_t> start_seed;
  // The generators of the file given on the command line, if one was.
  std::optional<Prepared_start> start_points;
};

extern CPlenkoApp theApp;

#endif
