#include "app/platform/file_dialog.h"

#include "app/platform/dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace {

// "Points (*.csv)|*.csv|All files|*||" as Qt writes it: "Points (*.csv *.txt);;All files (*)".
QStringList name_filters(const std::string& filter)
{
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty())
      break;
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString description = parts[i];
    description = description.left(description.indexOf(QLatin1String(" (")));
    filters << description + QStringLiteral(" (") + patterns + QStringLiteral(")");
  }
  return filters;
}

}  // namespace

CFileDialog::CFileDialog(bool open, const std::string& default_extension, const std::string& filter)
    : open(open), default_extension(default_extension), filter(filter)
{
}

// Qt's own dialog rather than the desktop's, so that it looks and behaves the
// same everywhere and opens as a window of this program.
int CFileDialog::DoModal()
{
  QWidget* front = QApplication::activeModalWidget();
  if (!front)
    front = QApplication::activeWindow();
  QFileDialog dialog(front);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setObjectName(QStringLiteral("file_dialog"));
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilters(name_filters(filter));
  dialog.setDefaultSuffix(QString::fromStdString(default_extension));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return IDCANCEL;
  path = dialog.selectedFiles().front().toStdString();
  return IDOK;
}
