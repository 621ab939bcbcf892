/*
 * Writes text to the descriptor until all of it is out or an error is stored, which turns later
 * calls into no-ops.
 */
#include "batch/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

void Standard_output::write(const std::string& text)
{
  const char* bytes = text.data();
  std::size_t left = text.size();
  while (!failed() && left > 0) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes, left);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0) {
      // A write that returns 0 sets no errno, so EIO stands in and failed() becomes true.
      error = written < 0 ? errno : EIO;
      std::cerr << "plenko: standard output: cannot be written: " << std::strerror(error) << "\n";
      return;
    }
    // A write may take only part of the text; the loop goes on with the rest.
    bytes += written;
    left -= std::size_t(written);
  }
}
