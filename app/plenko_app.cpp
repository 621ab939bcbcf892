#include "app/plenko_app.h"

#include "app/platform/accelerators.h"
#include "app/plenko_dlg.h"
#include "resources/resource.h"

CPlenkoApp theApp;

CPlenkoApp::CPlenkoApp() : CWinApp("Plenko") {}

bool CPlenkoApp::InitInstance()
{
  CWinApp::InitInstance();
  accelerators = LoadAccelerators(IDR_ACCELERATOR);

  CPlenkoDlg dlg(nullptr);
  if (opening)
    dlg.open(*opening);
  opening.reset();  // its picture and the generators it replaced
  dlg.document.begin_history();
  main_window = &dlg;
  dlg.DoModal();
  main_window = nullptr;  // the dialog ends with this scope
  return false;
}

// The main window reports it, and stops what would fail again.
void CPlenkoApp::ProcessWndProcException(std::exception_ptr failure)
{
  if (auto* dlg = dynamic_cast<CPlenkoDlg*>(main_window))
    dlg->report_failure(failure);
  else
    CWinApp::ProcessWndProcException(failure);
}

// The keys of the table act on the main window before it sees them.
bool CPlenkoApp::ProcessMessageFilter(int code, MSG* message)
{
  if (accelerators && TranslateAccelerator(main_window, accelerators, message))
    return true;
  return CWinApp::ProcessMessageFilter(code, message);
}
