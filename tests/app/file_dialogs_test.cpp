#include "files/point_file.h"
#include "tests/app/shell_fixture.h"
#include "tests/files/temporary_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <filesystem>

// The file dialogs start where the user last was and propose a name; the
// title names the file shown and marks unsaved changes.

namespace {

struct Shown_dialog {
  QString folder;
  QString name;
};

// What the next file dialog starts on, before it is cancelled.
void look_at_next_file_dialog(Shown_dialog& shown)
{
  when_modal_opens([&shown](QWidget& window) {
    auto* dialog = dynamic_cast<QFileDialog*>(&window);
    ASSERT_NE(dialog, nullptr);
    shown.folder = dialog->directory().absolutePath();
    shown.name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
    dialog->reject();
  });
}

QString title(QWidget& window)
{
  return window.windowHandle()->title();
}

class FileDialogs : public Open_window {
protected:
  // A point file in a folder of its own, so that no other test has been there.
  std::string point_file(const std::string& folder, const std::string& name)
  {
    std::filesystem::create_directory(files.path / folder);
    const std::string path = files.file(folder + "/" + name);
    save_points(dlg.diagram, path);
    return path;
  }

  void open_file(const std::string& path)
  {
    choose_file(path);
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    dlg.RedrawWindow();
  }

  Temporary_folder files;
};

}  // namespace

// One folder serves every kind of file.
TEST_F(FileDialogs, ASecondDialogStartsInTheFolderOfTheFileFirstChosen)
{
  open([this] {
    std::filesystem::create_directory(files.path / "first");
    choose_file(files.file("first/saved.csv"));
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    Shown_dialog shown;
    look_at_next_file_dialog(shown);
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(shown.folder, QDir(QString::fromStdString(files.file("first"))).absolutePath());
    EXPECT_TRUE(shown.name.isEmpty());  // opening proposes no name
  });
}

TEST_F(FileDialogs, SaveProposesTheOpenFileOrANameFromTheGenerators)
{
  open([this] {
    Shown_dialog unnamed;
    look_at_next_file_dialog(unnamed);
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(unnamed.name, QStringLiteral("points-20.csv"));

    open_file(point_file("named", "mine.csv"));
    Shown_dialog named;
    look_at_next_file_dialog(named);
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(named.name, QStringLiteral("mine.csv"));
    EXPECT_EQ(named.folder, QDir(QString::fromStdString(files.file("named"))).absolutePath());
  });
}

TEST_F(FileDialogs, TitleNamesTheFileAndMarksChangesUntilSaved)
{
  open([this] {
    dlg.RedrawWindow();
    EXPECT_EQ(title(*window), QStringLiteral("CGAL - 2D Voronoi diagram"));
    QTest::keyClick(window, Qt::Key_L);
    dlg.RedrawWindow();
    EXPECT_EQ(title(*window), QStringLiteral("CGAL - 2D Voronoi diagram*"));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);  // unchanged again: nothing to ask

    const std::string path = point_file("titled", "shown.csv");
    open_file(path);
    EXPECT_EQ(title(*window), QStringLiteral("shown.csv — CGAL - 2D Voronoi diagram"));
    QTest::keyClick(window, Qt::Key_L);
    dlg.RedrawWindow();
    EXPECT_EQ(title(*window), QStringLiteral("shown.csv* — CGAL - 2D Voronoi diagram"));

    choose_file(files.file("titled/saved.csv"));
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(title(*window), QStringLiteral("saved.csv — CGAL - 2D Voronoi diagram"));
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    dlg.RedrawWindow();
    EXPECT_EQ(title(*window), QStringLiteral("saved.csv* — CGAL - 2D Voronoi diagram"));
  });
}
