#ifndef PLENKO_TESTS_APP_ADDRESS_SPACE_CAP_H
#define PLENKO_TESTS_APP_ADDRESS_SPACE_CAP_H

#include <sys/resource.h>

#include <cstddef>
#include <fstream>
#include <string>

// Lowers the soft limit on the address space to `room` bytes beyond what the
// process maps now, and raises it back when it goes.
class Address_space_cap {
public:
  explicit Address_space_cap(std::size_t room)
  {
    ::getrlimit(RLIMIT_AS, &before);
    rlimit capped = before;
    capped.rlim_cur = mapped_bytes() + room;
    ::setrlimit(RLIMIT_AS, &capped);
  }
  ~Address_space_cap() { ::setrlimit(RLIMIT_AS, &before); }

private:
  static std::size_t mapped_bytes()
  {
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
      std::size_t kilobytes = 0;
      if (key == "VmSize:" && status >> kilobytes)
        return kilobytes * 1024;
    }
    return 0;
  }

  rlimit before{};
};

#endif
