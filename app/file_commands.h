#ifndef PLENKO_FILE_COMMANDS_H
#define PLENKO_FILE_COMMANDS_H

#include "app/platform/wnd.h"

#include <cstdint>
#include <functional>
#include <string>

// What the commands that read or write files share.

// Asks for a file, offering the kinds of the string resource `filter`, the
// `first_kind`-th (from 1) chosen at first, and proposing `name` (a path, or
// a name for the folder last used); empty when the user chose none.
std::string chosen_file(bool open, const char* extension, unsigned int filter,
                        const std::string& name = {}, int first_kind = 1);

// Runs `work` on the path under the wait cursor; false when it failed
// with a File_error, or a Not_enough_memory naming what did not fit, which
// the user was shown.
bool at_once(CWnd& window, const std::string& path,
             const std::function<void(const std::string&)>& work);

// The file's size in bytes; 0 when it cannot be told.
std::uintmax_t size_of(const std::string& path);

#endif
