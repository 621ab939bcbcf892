#ifndef PLENKO_BATCH_WRITABLE_TARGET_H
#define PLENKO_BATCH_WRITABLE_TARGET_H

#include <string>

// Before any work: throws a File_error naming `path` unless it is a regular
// file or none, in a folder that exists and takes a new file.
void check_writable(const std::string& path);

#endif
