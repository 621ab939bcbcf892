#include "app/plenko_dlg.h"

#include "app/about_dlg.h"
#include "app/platform/message_box.h"
#include "resources/resource.h"

// HELP
// The keys are listed where a new user looks for them; About is reached
// from here as from the window menu.

void CPlenkoDlg::OnHelpShortcuts()
{
  AfxMessageBox(LoadString(IDS_SHORTCUTS));
}

void CPlenkoDlg::OnHelpAbout()
{
  CAboutDlg about;
  about.DoModal();
}
