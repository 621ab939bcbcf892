#include "app/platform/file_dialog.h"

#include "app/platform/dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QFileInfo>
#include <QSettings>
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

// "svg" of "SVG picture (*.svg)": the extension of the kind's first
// pattern; none for "All files (*)".
QString first_extension(const QString& name_filter)
{
  static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.(\\w+)"));
  return pattern.match(name_filter).captured(1);
}

// One folder for every kind of file, kept in the settings so that the
// next run starts where this one left off.
const QString folder_key = QStringLiteral("file_dialog/last_folder");

QString last_folder()
{
  const QString folder = QSettings().value(folder_key).toString();
  return QDir(folder).exists() ? folder : QString();
}

void remember_folder_of(const QString& file)
{
  QSettings().setValue(folder_key, QFileInfo(file).absolutePath());
}

}  // namespace

CFileDialog::CFileDialog(bool open, const std::string& default_extension, const std::string& filter,
                         const std::string& file_name)
    : open(open), default_extension(default_extension), filter(filter), file_name(file_name)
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
  const QStringList filters = name_filters(filter);
  dialog.setNameFilters(filters);
  // The name typed is checked against existing files with the suffix
  // added, so it follows the kind chosen from the start.
  const auto follow_kind = [&dialog, this](const QString& kind) {
    const QString extension = first_extension(kind);
    dialog.setDefaultSuffix(extension.isEmpty() ? QString::fromStdString(default_extension) : extension);
  };
  QObject::connect(&dialog, &QFileDialog::filterSelected, follow_kind);
  const QString first = filters.value(filter_index - 1, filters.value(0));
  dialog.selectNameFilter(first);
  follow_kind(first);
  const QString folder = last_folder();
  if (!folder.isEmpty())
    dialog.setDirectory(folder);
  if (!file_name.empty())
    dialog.selectFile(QString::fromStdString(file_name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return IDCANCEL;
  const QString chosen = dialog.selectedFiles().front();
  remember_folder_of(chosen);
  path = chosen.toStdString();
  return IDOK;
}
