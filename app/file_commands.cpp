/*
 * Asks for a path, runs work on it while turning the two expected failures into message boxes, and
 * tells a file's size without throwing.
 */
#include "app/file_commands.h"

#include "app/platform/dialog.h"
#include "app/platform/file_dialog.h"
#include "app/platform/message_box.h"
#include "app/platform/resources.h"
#include "diagram/memory_budget.h"
#include "files/file_error.h"
#include "resources/resource.h"

#include <filesystem>

std::string chosen_file(bool open, const char* extension, unsigned int filter,
                        const std::string& name, int first_kind)
{
  CFileDialog dialog(open, extension, LoadString(filter), name);
  dialog.filter_index = first_kind;
  return dialog.DoModal() == IDOK ? dialog.GetPathName() : std::string();
}

bool at_once(CWnd& window, const std::string& path,
             const std::function<void(const std::string&)>& work)
{
  window.BeginWaitCursor();
  try {
    work(path);
    window.EndWaitCursor();
    return true;
  } catch (const File_error& error) {
    // The wait cursor ends before the box opens, since the box waits for the user.
    window.EndWaitCursor();
    AfxMessageBox(error.what(), MB_ICONEXCLAMATION);
    return false;
  } catch (const Not_enough_memory& error) {
    window.EndWaitCursor();
    AfxMessageBox(std::string(error.what()) + ".", MB_ICONEXCLAMATION);
    return false;
  }
}

std::uintmax_t size_of(const std::string& path)
{
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // On failure this overload returns the largest uintmax_t instead of throwing, so the error is
  // checked first. An empty file gives 0 too.
  return error ? 0 : size;
}
