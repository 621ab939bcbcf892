#ifndef PLENKO_FILES_PART_FILE_H
#define PLENKO_FILES_PART_FILE_H

#include "files/file_error.h"

#include <cstddef>
#include <string>

// A file being written beside its target, under a name of its own. It takes
// the target's place only when commit() is reached, and is removed
// otherwise, so the target is never seen half written and a failure leaves
// whatever file was there before. A commit also removes the part files of
// this target that writers killed midway left behind. Every failure throws
// a File_error naming the target.
class Part_file {
public:
  explicit Part_file(const std::string& target);
  ~Part_file();
  Part_file(const Part_file&) = delete;
  Part_file& operator=(const Part_file&) = delete;

  void write(const void* data, std::size_t size);
  void commit();

private:
  [[noreturn]] void fail() const;

  const std::string target;
  std::string name;
  int fd = -1;
  bool renamed = false;
};

#endif
