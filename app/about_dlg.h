#ifndef PLENKO_ABOUT_DLG_H
#define PLENKO_ABOUT_DLG_H

#include "app/platform/dialog.h"

// The program's name, version and what it does, from the system menu.
class CAboutDlg : public CDialog {
public:
  CAboutDlg();

protected:
  void DoDataExchange(CDataExchange* dx) override;
};

#endif
