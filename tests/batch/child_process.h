#ifndef PLENKO_TESTS_BATCH_CHILD_PROCESS_H
#define PLENKO_TESTS_BATCH_CHILD_PROCESS_H

#include "tests/files/temporary_folder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// What the child may not do.
struct Child_limits {
  uid_t user = 0;         // an ordinary user's, not root's, when set
  rlim_t file_bytes = 0;  // RLIMIT_FSIZE when set: a write past it fails
  rlim_t address_bytes = 0;  // RLIMIT_AS when set: the address space it may reserve
};

// The real program as a child process, without any display, in a test's
// folder, given its arguments exactly (empty ones too); its standard error
// goes to a file, its standard output where the test says.
class Child_process {
public:
  enum Output {
    to_file,
    to_pipe,      // read by the test through read_line and the rest
    closed_pipe,  // a pipe whose reader has gone, as after `| head`
    full_device,  // /dev/full
  };
  Child_process(const Temporary_folder& folder, const std::vector<std::string>& arguments,
                Output output = to_file, Child_limits limits = {})
      : out_file(folder.file("stdout")), err_file(folder.file("stderr"))
  {
    int ends[2] = {-1, -1};
    if (output == to_pipe || output == closed_pipe)
      ::pipe(ends);
    pid = ::fork();
    if (pid == 0) {
      const int out = output == to_file     ? ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                      : output == full_device ? ::open("/dev/full", O_WRONLY)
                                              : ends[1];
      ::dup2(out, STDOUT_FILENO);
      ::dup2(::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
      if (ends[0] >= 0)
        ::close(ends[0]);
      if (limits.file_bytes > 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
        const rlimit most{limits.file_bytes, limits.file_bytes};
        ::setrlimit(RLIMIT_FSIZE, &most);
      }
      if (limits.address_bytes > 0) {
        const rlimit most{limits.address_bytes, limits.address_bytes};
        ::setrlimit(RLIMIT_AS, &most);
      }
      if (::chdir(folder.path.c_str()) != 0 || (limits.user && ::setuid(limits.user) != 0))
        ::_exit(126);
      ::unsetenv("DISPLAY");
      ::unsetenv("WAYLAND_DISPLAY");
      std::vector<char*> argv{const_cast<char*>(PLENKO_EXECUTABLE)};
      for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      ::execv(PLENKO_EXECUTABLE, argv.data());
      ::_exit(127);
    }
    if (ends[1] >= 0)
      ::close(ends[1]);
    if (output == closed_pipe)
      ::close(ends[0]);
    else
      reading = ends[0];
  }
  ~Child_process()
  {
    if (reading >= 0)
      ::close(reading);
    if (pid > 0 && !ended) {  // a test that failed before it ended
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
  Child_process(const Child_process&) = delete;
  Child_process& operator=(const Child_process&) = delete;

  // The next line of its piped standard output, without the newline; false
  // at its end.
  bool read_line(std::string& line)
  {
    line.clear();
    char c = 0;
    while (::read(reading, &c, 1) == 1) {
      if (c == '\n')
        return true;
      line += c;
    }
    return !line.empty();
  }

  void send(int signal) { ::kill(pid, signal); }

  struct Ended {
    int status = -1;  // its exit status, or -1 when a signal ended it
    int signal = 0;   // the signal that ended it
    std::string err;
  };
  // Once it has ended.
  Ended wait()
  {
    int status = 0;
    ::waitpid(pid, &status, 0);
    ended = true;
    Ended result;
    if (WIFEXITED(status))
      result.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
      result.signal = WTERMSIG(status);
    result.err = Temporary_folder::contents(err_file);
    return result;
  }
  // Its standard output when written to a file, once it has ended.
  std::string out() const { return Temporary_folder::contents(out_file); }

private:
  const std::string out_file, err_file;
  pid_t pid = -1;
  int reading = -1;
  bool ended = false;
};

#endif
