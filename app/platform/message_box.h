#ifndef PLENKO_PLATFORM_MESSAGE_BOX_H
#define PLENKO_PLATFORM_MESSAGE_BOX_H

#include <string>

constexpr unsigned int MB_OK = 0;
constexpr unsigned int MB_ICONEXCLAMATION = 1u << 4;

// A modal message with an OK button, over the window in front, captioned
// with the application's name. Returns IDOK.
int AfxMessageBox(const std::string& text, unsigned int type = MB_OK);

#endif
