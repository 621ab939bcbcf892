#ifndef PLENKO_FILES_PART_FILE_H
#define PLENKO_FILES_PART_FILE_H

#include "files/file_error.h"

#include <cstddef>
#include <string>
#include <vector>

// A file being written beside its target, under a name of its own. It takes
// the target's place only when commit() is reached, and is removed
// otherwise, so the target is never seen half written and a failure leaves
// whatever file was there before. A commit also removes the part files of
// this target that writers killed midway left behind. Every failure throws
// a File_error naming the target. Under a Part_file_group, the commit waits
// for the group's.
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

// While a group lives on a thread, the part files committed on that thread
// are complete on disk but wait for the group: they take their targets'
// places together at its commit(), or are removed with it, so that a set of
// files is replaced whole or not at all.
class Part_file_group {
public:
  Part_file_group();
  ~Part_file_group();
  Part_file_group(const Part_file_group&) = delete;
  Part_file_group& operator=(const Part_file_group&) = delete;

  void commit();

private:
  friend class Part_file;
  struct Waiting {
    std::string name, target;
  };
  std::vector<Waiting> waiting;
  Part_file_group* const outer;
};

#endif
