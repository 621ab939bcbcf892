#ifndef PLENKO_PLATFORM_FILE_DIALOG_H
#define PLENKO_PLATFORM_FILE_DIALOG_H

#include <string>

// Asks for a file to open (`open`) or to save to, over the window in front.
// `filter` lists the kinds offered as pairs of a description and its
// patterns, each part ended by '|': "Points (*.csv)|*.csv|All files|*||".
// A file saved without an extension gets that of the kind chosen, or
// `default_extension` under a kind of any extension ("*"). The dialog opens
// in the folder of the last file chosen, in this run or an earlier one,
// proposing `file_name`: a name there, or a path with a folder of its own.
class CFileDialog {
public:
  CFileDialog(bool open, const std::string& default_extension, const std::string& filter,
              const std::string& file_name = {});

  int filter_index = 1;  // the kind offered first, counted from 1

  int DoModal();  // IDOK when a file was chosen, otherwise IDCANCEL
  std::string GetPathName() const { return path; }

private:
  const bool open;
  const std::string default_extension;
  const std::string filter;
  const std::string file_name;
  std::string path;
};

#endif
