#include "files/part_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {

// The process that named a part file "TARGET.partPID-ATTEMPT", or 0 when
// `name` is not of that form.
pid_t writer_of(const std::string& name, const std::string& target_name)
{
  const std::string prefix = target_name + ".part";
  if (name.compare(0, prefix.size(), prefix) != 0)
    return 0;
  const std::string rest = name.substr(prefix.size());
  const std::size_t dash = rest.find('-');
  const auto digits = [](const std::string& text) {
    return !text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos;
  };
  if (dash == std::string::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)))
    return 0;
  return pid_t(std::stol(rest.substr(0, dash)));
}

bool still_running(pid_t pid)
{
  return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM;
}

// Part files of this target that a writer killed midway left behind; those
// of a save still under way are left to it.
void remove_stale_parts(const std::string& target)
{
  const std::filesystem::path path(target);
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const std::string target_name = path.filename().string();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const pid_t writer = writer_of(entry.path().filename().string(), target_name);
    if (writer > 0 && !still_running(writer))
      std::filesystem::remove(entry.path(), error);
  }
}

thread_local Part_file_group* open_group = nullptr;

[[noreturn]] void cannot_save(const std::string& target)
{
  throw File_error(target + ": cannot be saved: " + std::strerror(errno));
}

}  // namespace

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
  if (::close(closing) != 0)
    fail();
  if (open_group) {
    open_group->waiting.push_back({name, target});
    renamed = true;  // the group's to rename or remove
    return;
  }
  if (::rename(name.c_str(), target.c_str()) != 0)
    fail();
  renamed = true;
  remove_stale_parts(target);
}

void Part_file::fail() const
{
  cannot_save(target);
}

Part_file_group::Part_file_group() : outer(open_group)
{
  open_group = this;
}

Part_file_group::~Part_file_group()
{
  for (const Waiting& file : waiting)
    ::unlink(file.name.c_str());
  open_group = outer;
}

void Part_file_group::commit()
{
  open_group = outer;
  while (!waiting.empty()) {
    const Waiting file = waiting.front();
    if (::rename(file.name.c_str(), file.target.c_str()) != 0)
      cannot_save(file.target);
    waiting.erase(waiting.begin());
    remove_stale_parts(file.target);
  }
}
