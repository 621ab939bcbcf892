#include "app/platform/message_box.h"

#include "app/platform/dialog.h"
#include "app/platform/win_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace {

// The buttons of each type in the order of their answers, with the desktop's
// own role for each, so that it places them where its users look.
std::vector<std::pair<QMessageBox::StandardButton, int>> buttons_of(unsigned int type)
{
  if ((type & 0xF) == MB_YESNOCANCEL)
    return {{QMessageBox::Save, IDYES}, {QMessageBox::Discard, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
  if ((type & 0xF) == MB_YESNO)
    return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
  return {{QMessageBox::Ok, IDOK}};
}

}  // namespace

int AfxMessageBox(const std::string& text, unsigned int type, const std::vector<std::string>& captions)
{
  const QMessageBox::Icon icon = (type & MB_ICONEXCLAMATION) ? QMessageBox::Warning
                                 : (type & MB_ICONQUESTION)  ? QMessageBox::Question
                                                             : QMessageBox::NoIcon;
  const QString caption = AfxGetApp() ? QString::fromUtf8(AfxGetApp()->name) : QString();
  QWidget* front = QApplication::activeModalWidget();
  if (!front)
    front = QApplication::activeWindow();
  const auto buttons = buttons_of(type);
  QMessageBox::StandardButtons standard;
  for (const auto& button : buttons)
    standard |= button.first;
  QMessageBox box(icon, caption, QString::fromStdString(text), standard, front);
  for (std::size_t i = 0; i < buttons.size() && i < captions.size(); ++i)
    box.button(buttons[i].first)->setText(QString::fromStdString(captions[i]));
  box.setEscapeButton(buttons.back().first);
  const int answer = box.exec();
  for (const auto& button : buttons) {
    if (button.first == answer)
      return button.second;
  }
  return buttons.back().second;
}
