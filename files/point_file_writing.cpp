#include "files/point_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace {

// The file being written beside the target, under a name of its own; it
// takes the target's place only when complete, and is removed otherwise.
class Part_file {
public:
  explicit Part_file(const std::string& target) : target(target)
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

  ~Part_file()
  {
    if (fd >= 0)
      ::close(fd);
    if (!renamed)
      ::unlink(name.c_str());
  }

  void write(const char* data, std::size_t size)
  {
    while (size > 0) {
      const ssize_t written = ::write(fd, data, size);
      if (written < 0 && errno == EINTR)
        continue;
      if (written <= 0)
        fail();
      data += written;
      size -= std::size_t(written);
    }
  }

  // On disk before the rename, so that a crash cannot leave the new name
  // on a file whose contents never arrived.
  void commit()
  {
    if (::fsync(fd) != 0)
      fail();
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0 || ::rename(name.c_str(), target.c_str()) != 0)
      fail();
    renamed = true;
  }

private:
  [[noreturn]] void fail() const
  {
    throw Point_file_error(target + ": cannot be saved: " + std::strerror(errno));
  }

  const std::string target;
  std::string name;
  int fd = -1;
  bool renamed = false;
};

// As printf's "%.9g" writes it: nine significant digits tell every float
// apart from its neighbours.
char* write_coordinate(char* out, float value)
{
  return std::to_chars(out, out + 32, value, std::chars_format::general, 9).ptr;
}

}  // namespace

void save_points(const Diagram& diagram, const std::string& path)
{
  Part_file file(path);
  std::vector<char> block(1 << 20);
  const std::size_t longest_line = 2 * 32 + 2;
  char* out = block.data();
  for (auto v = diagram.finite_vertices_begin(); v != diagram.finite_vertices_end(); ++v) {
    if (std::size_t(block.data() + block.size() - out) < longest_line) {
      file.write(block.data(), std::size_t(out - block.data()));
      out = block.data();
    }
    out = write_coordinate(out, v->point().x());
    *out++ = ',';
    out = write_coordinate(out, v->point().y());
    *out++ = '\n';
  }
  file.write(block.data(), std::size_t(out - block.data()));
  file.commit();
}
