#include "app/platform/message_box.h"

#include "app/platform/dialog.h"
#include "app/platform/win_app.h"

#include <QApplication>
#include <QMessageBox>

int AfxMessageBox(const std::string& text, unsigned int type)
{
  const QMessageBox::Icon icon =
      (type & MB_ICONEXCLAMATION) ? QMessageBox::Warning : QMessageBox::NoIcon;
  const QString caption = AfxGetApp() ? QString::fromUtf8(AfxGetApp()->name) : QString();
  QWidget* front = QApplication::activeModalWidget();
  if (!front)
    front = QApplication::activeWindow();
  QMessageBox box(icon, caption, QString::fromStdString(text), QMessageBox::Ok, front);
  box.exec();
  return IDOK;
}
