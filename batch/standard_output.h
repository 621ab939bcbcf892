#ifndef PLENKO_BATCH_STANDARD_OUTPUT_H
#define PLENKO_BATCH_STANDARD_OUTPUT_H

#include <string>

// Standard output, written straight to its descriptor so that a write that
// fails (a closed pipe, a full disk) is known at once. The first failure is
// said on standard error; later writes are dropped.
class Standard_output {
public:
  void write(const std::string& text);
  bool failed() const { return error != 0; }

private:
  int error = 0;
};

#endif
