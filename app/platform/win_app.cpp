/*
 * Remembers the program's application object while it exists and supplies the default behaviour
 * for start-up, key filtering and failures, which a derived class can override.
 */
#include "app/platform/win_app.h"

#include "app/platform/message_box.h"

#include <stdexcept>

namespace {
CWinApp* the_app = nullptr;
}

CWinApp::CWinApp(const char* name) : name(name)
{
  the_app = this;
}

CWinApp::~CWinApp()
{
  the_app = nullptr;
}

bool CWinApp::InitInstance()
{
  return true;
}

bool CWinApp::ProcessMessageFilter(int, MSG*)
{
  return false;
}

void CWinApp::ProcessWndProcException(std::exception_ptr failure)
{
  try {
    // An exception_ptr cannot be read directly; throwing it again gives access to the message.
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    AfxMessageBox(e.what(), MB_ICONEXCLAMATION);
  }
}

CWinApp* AfxGetApp()
{
  return the_app;
}
