/*
 * Measures elapsed seconds on the steady clock, which changes to the system time don't disturb.
 */
#ifndef PLENKO_DOCUMENT_SECONDS_SINCE_H
#define PLENKO_DOCUMENT_SECONDS_SINCE_H

#include <chrono>

inline double seconds_since(std::chrono::steady_clock::time_point start)
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

#endif
