#include "files/part_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

Part_file::Part_file(const std::string& target) : target(target)
{
  for (int attempt = 0; fd < 0; ++attempt) {
    name = target + ".part" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt == 100))
      fail();
  }
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0)
    ::fchmod(fd, old.st_mode & 07777);  // a replaced file keeps who may read it
}

Part_file::~Part_file()
{
  if (fd >= 0)
    ::close(fd);
  if (!renamed)
    ::unlink(name.c_str());
}

void Part_file::write(const void* data, std::size_t size)
{
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      fail();
    bytes += written;
    size -= std::size_t(written);
  }
}

// On disk before the rename, so that a crash cannot leave the new name on
// a file whose contents never arrived.
void Part_file::commit()
{
  if (::fsync(fd) != 0)
    fail();
  const int closing = fd;
  fd = -1;
  if (::close(closing) != 0 || ::rename(name.c_str(), target.c_str()) != 0)
    fail();
  renamed = true;
}

void Part_file::fail() const
{
  throw File_error(target + ": cannot be saved: " + std::strerror(errno));
}
