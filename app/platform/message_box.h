#ifndef PLENKO_PLATFORM_MESSAGE_BOX_H
#define PLENKO_PLATFORM_MESSAGE_BOX_H

#include <string>

#include <vector>

constexpr unsigned int MB_OK = 0;
constexpr unsigned int MB_YESNOCANCEL = 3;
constexpr unsigned int MB_YESNO = 4;
constexpr unsigned int MB_ICONEXCLAMATION = 1u << 4;
constexpr unsigned int MB_ICONQUESTION = 1u << 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// A modal message over the window in front, captioned with the
// application's name: with an OK button (returns IDOK), with two (IDYES,
// IDNO) or with three (IDYES, IDNO, IDCANCEL); Escape and the close box
// answer the last.
// `captions` name the buttons in that order instead of the desktop's words.
// A text whose lines hold tabs shows them as columns, a line a row, as
// wide as its longest row needs.
int AfxMessageBox(const std::string& text, unsigned int type = MB_OK,
                  const std::vector<std::string>& captions = {});
// The same box, captioned with `title` instead.
int MessageBox(const std::string& text, const std::string& title, unsigned int type = MB_OK);

#endif
