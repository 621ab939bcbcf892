#include "batch/writable_target.h"

#include "files/part_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

void check_writable(const std::string& path)
{
  struct stat target {};
  // A save renames its file over the target, which would put it in the
  // place of a folder, a device or a pipe.
  if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
    throw File_error(path + ": cannot be saved: " +
                     (S_ISDIR(target.st_mode) ? std::strerror(EISDIR) : "not a regular file"));
  Part_file trial(path);  // made in the target's folder, and removed unwritten
}
