/*
 * Keeps a pointer to the application object, set by its constructor, so that AfxGetApp finds it
 * anywhere.
 */
#include "app/platform/win_app.h"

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

CWinApp* AfxGetApp()
{
  return the_app;
}
