/*
 * Reads a whole file into a string, within a size that the memory left can bear, and turns byte
 * offsets into line and column. Open_file closes the descriptor on every way out of the reading,
 * by return or by exception. The offset counting also places a NUL byte for the error that reports
 * it.
 */
#include "files/whole_text.h"

#include "diagram/memory_budget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

[[noreturn]] void cannot_read(const std::string& path)
{
  throw File_error(path + ": cannot be read: " + std::strerror(errno));
}

class Open_file {
public:
  explicit Open_file(const std::string& path) : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
  {
    if (fd < 0)
      cannot_read(path);
  }
  ~Open_file() { ::close(fd); }
  Open_file(const Open_file&) = delete;
  Open_file& operator=(const Open_file&) = delete;
  const int fd;
};

}  // namespace

std::string whole_text(const std::string& path, std::size_t memory_per_byte)
{
  const Open_file file(path);
  struct stat status {};
  if (::fstat(file.fd, &status) != 0)
    cannot_read(path);
  if (S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    cannot_read(path);
  }
  // Checked again as the text comes: a pipe or a device tells no size.
  const std::size_t most = available_memory() / (memory_per_byte + 1);
  // With 900 MB available and a memory_per_byte of 8, most is 100 MB: one share for the text
  // itself and eight kept back.
  const auto check_size = [&](std::size_t size) {
    if (size > most)
      throw File_error(path + ": cannot be read: it holds more than " + memory_text(most) +
                       ", and reading more would need more memory than is left");
  };
  check_size(std::size_t(status.st_size));
  std::string text;
  text.reserve(std::size_t(status.st_size));
  char block[1 << 16];
  for (;;) {
    const ssize_t got = ::read(file.fd, block, sizeof block);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      cannot_read(path);
    if (got == 0)
      return text;
    text.append(block, std::size_t(got));
    // Only the bytes just appended are searched, as the earlier ones have been already.
    const std::size_t nul = text.find('\0', text.size() - std::size_t(got));
    if (nul != std::string::npos)
      throw File_error(path + ":" + text_position(text, nul) + ": a NUL byte: this is not a text file");
    check_size(text.size());
  }
}

std::string Text_positions::at(std::size_t offset)
{
  // counted lasts between calls, so rising offsets scan the text once; a lower offset does not
  // take the count back.
  for (offset = std::min(offset, text.size()); counted < offset; ++counted)
    if (text[counted] == '\n') {
      ++line_number;
      line_start = counted + 1;
    }
  return std::to_string(line()) + ":" + std::to_string(column());
}

std::string text_position(std::string_view text, std::size_t offset)
{
  return Text_positions(text).at(offset);
}
