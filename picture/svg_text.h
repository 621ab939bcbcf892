#ifndef PLENKO_PICTURE_SVG_TEXT_H
#define PLENKO_PICTURE_SVG_TEXT_H

#include "diagram/diagram.h"
#include "files/part_file.h"

#include <charconv>
#include <string>
#include <string_view>

// SVG text on its way into a part file, a block at a time: a picture of
// ten million generators is far larger than the generators.
class Svg_text {
public:
  explicit Svg_text(const std::string& path) : file(path) {}

  Svg_text& operator<<(std::string_view text)
  {
    buffer += text;
    if (buffer.size() > (1u << 20)) {
      file.write(buffer.data(), buffer.size());
      buffer.clear();
    }
    return *this;
  }

  // The shortest digits that read back as the same number.
  Svg_text& operator<<(float value) { return shortest(value); }
  Svg_text& operator<<(double value) { return shortest(value); }

  Svg_text& operator<<(int value) { return *this << std::string_view(std::to_string(value)); }

  Svg_text& operator<<(const Diagram::Point& p) { return *this << p.x() << " " << p.y(); }

  void commit()
  {
    file.write(buffer.data(), buffer.size());
    file.commit();
  }

private:
  template <class Number>
  Svg_text& shortest(Number value)
  {
    char digits[32];
    return *this << std::string_view(digits, std::size_t(std::to_chars(digits, digits + 32, value).ptr - digits));
  }

  Part_file file;
  std::string buffer;
};

#endif
