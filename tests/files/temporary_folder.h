/*
 * Gives a test its own directory under the system's temporary path and turns plain names into full
 * paths there for writing and reading.
 */
#ifndef PLENKO_TESTS_FILES_TEMPORARY_FOLDER_H
#define PLENKO_TESTS_FILES_TEMPORARY_FOLDER_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh folder for one test's files, removed with everything in it.
class Temporary_folder {
public:
  Temporary_folder()
  {
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "plenko-test-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~Temporary_folder() { std::filesystem::remove_all(path); }

  std::string file(const std::string& name) const { return (path / name).string(); }

  std::string write(const std::string& name, const std::string& contents) const
  {
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // its name is returned.
    std::ofstream(file(name), std::ios::binary) << contents;
    return file(name);
  }

  static std::string contents(const std::string& file)
  {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path path;
};

#endif
