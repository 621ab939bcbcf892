#ifndef PLENKO_PLATFORM_ITEM_TEXT_H
#define PLENKO_PLATFORM_ITEM_TEXT_H

#include <string>

// A menu item's text holds the command's name, with '&' before its
// mnemonic ("&&" for an ampersand), and after a tab the key shown beside it.

// The name as it reads, without the mnemonic's mark.
std::string item_name(const std::string& item_text);
// The name, and the key in brackets when the item shows one: what a tool
// button of the command says of it.
std::string item_tooltip(const std::string& item_text);

#endif
