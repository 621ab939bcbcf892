/*
 * Turns a text file of points into a vector, one line at a time. read_points opens the file,
 * read_lines cuts it at the newlines, and Point_reader keeps what has to last from line to line:
 * the line number, the domain and whether an outline is still due. The domain must be settled
 * before the first point, since it decides the precision numbers are read in, the mapping of their
 * coordinates and the test for lying inside. finish() has to follow the last line, because only
 * then can a missing outline be told. Bad input ends the reading with a File_error.
 */
#include "files/point_file.h"

#include "diagram/domain_kinds.h"
#include "diagram/outline_checks.h"
#include "files/quoted_text.h"
#include "files/user_coordinates.h"
#include "files/wkt_outline.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

bool is_blank(char c)
{
  // The carriage return counts as a blank, so lines ending in CR LF read like those ending in LF
  // alone.
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view text)
{
  while (!text.empty() && is_blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back()))
    text.remove_suffix(1);
  return text;
}

// Reads the lines of one file and keeps their points; every complaint names
// the file and the line.
class Point_reader {
public:
  explicit Point_reader(const std::string& path) : path(path) {}

  void line(std::string_view text)
  {
    ++number;
    text = trimmed(text);
    if (number == 1 && text.substr(0, 3) == "\xEF\xBB\xBF")  // a spreadsheet's byte order mark
      text = trimmed(text.substr(3));
    // Tested before the comment lines are skipped, since this line starts with # too and would be
    // dropped with them. After the first line "# domain" is a plain comment.
    if (number == 1 && text.substr(0, domain_tag.size()) == domain_tag) {
      outline_follows = trimmed(text.substr(domain_tag.size())) == domain_kind(Domain::polygon).name;
      if (!outline_follows)
        domain = domain_named(text.substr(domain_tag.size()));
      return;
    }
    // Nothing is skipped while the outline is due: even a blank line comes here and is refused by
    // polygon_in.
    if (outline_follows) {
      domain = polygon_in(text);
      outline_follows = false;
      return;
    }
    if (text.empty() || text.front() == '#' || (number == 1 && text == "x,y"))
      return;
    // point_at takes the numbers off the front of text, so the full line is kept for the
    // complaint. What is left in text afterwards is surplus: "0.1 0.2 0.3" leaves " 0.3".
    const std::string_view line_text = text;
    if (points.size() == most_points_in_a_file)
      fail("more than " + std::to_string(most_points_in_a_file) + " points");
    const Diagram::Point p = point_at(text);
    if (!trimmed(text).empty())
      fail("more than two numbers");
    // The test is on the float coordinates that are kept, after rounding and, for a polygon, after
    // the mapping from the user's coordinates.
    if (!domain.contains(p.x(), p.y()))
      fail(quoted(line_text) + " lies outside " + domain_description(domain));
    points.push_back(p);
  }

  void finish() const
  {
    if (outline_follows)
      fail("the file ends where the outline of the polygon domain should follow");
  }

  [[noreturn]] void fail(const std::string& why) const
  {
    throw File_error(path + ":" + std::to_string(number) + ": " + why);
  }

  const std::string path;
  std::vector<Diagram::Point> points;
  Domain domain;

private:
  static constexpr std::string_view domain_tag = "# domain";

  // The outline on the comment line after "# domain polygon", in
  // well-known text.
  Domain polygon_in(std::string_view text) const
  {
    if (text.substr(0, 1) != "#")
      fail("the outline of the polygon domain is missing: a comment line of well-known text");
    const std::string where = path + ":" + std::to_string(number);
    try {
      // The # is cut off first, so that the parser sees well-known text alone. An Outline_error
      // becomes a File_error with this file and line.
      return Domain::polygon_of(checked_outline(wkt_outline(where, std::string(text.substr(1))).outline));
    } catch (const Outline_error& error) {
      fail(error.what());
    }
  }

  // Two numbers, a polygon's in its user's coordinates.
  Diagram::Point point_at(std::string_view& text) const
  {
    const double x = number_at(text);
    if (!skip_separator(text))
      fail(text.empty() ? "one number where two are needed" : "no blank or comma after the first number");
    const double y = number_at(text);
    const Outline_point p = diagram_point(domain, {x, y});
    return {float(p.x), float(p.y)};
  }

  // "square", or "periodic 1 H" or "rectangle 1 H" with H in the heights
  // a domain may have.
  Domain domain_named(std::string_view text) const
  {
    text = trimmed(text);
    if (text == "square")
      return Domain();
    const std::string_view kind = text.substr(0, std::min(text.find_first_of(" \t"), text.size()));
    const std::optional<Domain::Kind> named = domain_kind_named(kind);
    // A square takes no numbers, so "square 1 1" gets past the test above and is refused here.
    if (!named || *named == Domain::square)
      fail("the domain is neither \"square\" nor \"periodic 1 H\" nor \"rectangle 1 H\"");
    text = trimmed(text.substr(kind.size()));
    // The domain is still the default one here, so the width is read as a float and must equal 1
    // exactly: "1.0" passes, "1.01" does not.
    if (text.empty() || number_at(text) != 1 || !skip_separator(text))
      fail("a " + std::string(kind) + " domain needs the width 1 and a height");
    const double height = height_at(text, *named == Domain::periodic ? "period" : "rectangle");
    const Domain d = *named == Domain::periodic ? Domain{Domain::periodic, height}
                                                : Domain::rectangle_of(height);
    if (!trimmed(text).empty())
      fail("more than a width and a height after " + quoted(kind));
    return d;
  }

  double height_at(std::string_view& text, const std::string& whose) const
  {
    const std::size_t length = std::min(text.find_first_of(" \t\r,"), text.size());
    double height = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + length, height);
    // The range is tested as a negation so that a NaN, which from_chars accepts as "nan" and for
    // which both comparisons are false, is refused as well.
    if (end != text.data() + length || error != std::errc() ||
        !(Domain::least_height <= height && height <= Domain::greatest_height))
      fail("the " + whose + "'s height " + quoted(text.substr(0, length)) +
           " is not a number from 0.25 to 4");
    text.remove_prefix(length);
    return height;
  }

  // The number at the front of `text`, which is left after it: a float but
  // in a polygon's user coordinates, which are doubles.
  double number_at(std::string_view& text) const
  {
    // With no blank or comma left the search gives npos, which min turns into the whole remaining
    // length.
    const std::size_t length = std::min(text.find_first_of(" \t\r,"), text.size());
    const std::string_view word = text.substr(0, length);
    std::string_view digits = word;
    if (!digits.empty() && digits.front() == '+')  // from_chars takes no plus sign
      digits.remove_prefix(1);
    if (word.empty())
      fail("a number is missing");
    // Reading straight into a float rounds the decimal text once; going by way of a double would
    // round twice and could end on a neighbouring float.
    const bool single = !domain.region;
    float value = 0;
    double user_value = 0;
    const auto [end, error] =
        single ? std::from_chars(digits.data(), digits.data() + digits.size(), value)
               : std::from_chars(digits.data(), digits.data() + digits.size(), user_value);
    // The whole word has to be used up: "1.5abc" stops at the a and is no number. This comes
    // before the range test, so "1e50x" is called no number, while "1e50" is out of single
    // precision's range.
    if (end != digits.data() + digits.size() || error == std::errc::invalid_argument)
      fail(quoted(word) + " is not a number");
    if (error == std::errc::result_out_of_range)
      fail(quoted(word) + (single ? " is out of the range of single precision"
                                  : " is out of the range of double precision"));
    if (single)
      user_value = value;
    // from_chars takes "inf" and "nan" for numbers, so they get as far as this.
    if (!std::isfinite(user_value))
      fail(quoted(word) + " is not a finite number");
    text.remove_prefix(length);
    return user_value;
  }

  // Blanks, a comma, or a comma among blanks; false when none is there or
  // nothing follows it.
  static bool skip_separator(std::string_view& text)
  {
    // After a first number, ", 0.2" shrinks from 5 characters to "0.2" with 3 and gives true; ","
    // shrinks to nothing and gives false. Only one comma is taken, so "0.1,,0.2" fails at its
    // second number as missing.
    const std::size_t before = text.size();
    text = trimmed(text);
    if (!text.empty() && text.front() == ',')
      text = trimmed(text.substr(1));
    return text.size() < before && !text.empty();
  }

  std::size_t number = 0;
  bool outline_follows = false;
};

[[noreturn]] void cannot_read(const std::string& path)
{
  throw File_error(path + ": cannot be read: " + std::strerror(errno));
}

// Feeds the file to the reader line by line, a block at a time, so that a
// file of ten million points needs no copy of itself in memory.
void read_lines(int fd, Point_reader& reader)
{
  std::vector<char> block(1 << 20);
  std::size_t held = 0;  // the start of a line not yet complete
  for (;;) {
    // Without more room read() would be asked for zero bytes, and its answer of 0 would pass for
    // the end of the file.
    if (held == block.size())
      block.resize(2 * block.size());  // a line longer than the block
    const ssize_t got = ::read(fd, block.data() + held, block.size() - held);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      cannot_read(reader.path);
    }
    const char* begin = block.data();
    const char* const end = block.data() + held + got;
    if (got == 0) {
      // The last line may lack its newline, and is then still held here.
      if (held > 0)
        reader.line(std::string_view(begin, held));
      return;
    }
    // The views point into the block and hold only until it is moved or resized, so the reader
    // must not keep them.
    for (const char* newline; (newline = static_cast<const char*>(
                                   std::memchr(begin, '\n', std::size_t(end - begin))));
         begin = newline + 1)
      reader.line(std::string_view(begin, std::size_t(newline - begin)));
    // If the block holds "0.1,0.2\n0.3,", the first line is read and the 4 bytes "0.3," move to
    // the front, where the next read continues them.
    held = std::size_t(end - begin);
    std::memmove(block.data(), begin, held);
  }
}

}  // namespace

std::string domain_description(const Domain& domain)
{
  if (domain.kind == Domain::square)
    return "the unit square";
  if (domain.region)
    return "the polygon domain";
  char size[32];
  std::snprintf(size, sizeof size, "%g", domain.height);
  if (domain.bounded())
    return std::string("the rectangle [0,1] x [0,") + size + "]";
  return std::string("the period rectangle [0,1) x [0,") + size + ")";
}

std::vector<Diagram::Point> read_points(const std::string& path)
{
  Domain unused;
  return read_points(path, unused);
}

std::vector<Diagram::Point> read_points(const std::string& path, Domain& domain)
{
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    cannot_read(path);
  Point_reader reader(path);
  struct stat status {};
  // Opening a directory for reading succeeds, so it is caught here. No call has failed, so errno
  // is set by hand, after close(), which might change it.
  if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    cannot_read(path);
  }
  // A written point takes about 24 characters; no more than the most a file may hold.
  reader.points.reserve(std::min<std::size_t>(std::size_t(status.st_size) / 16, most_points_in_a_file));
  try {
    read_lines(fd, reader);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  reader.finish();
  // Handed over only after finish(), so a failed read leaves the caller's domain as it was.
  domain = reader.domain;
  // A member is not moved from by a plain return, so without the move every point would be copied.
  return std::move(reader.points);
}

std::string repeated_points_merged(std::size_t merged)
{
  return std::to_string(merged) + (merged == 1 ? " repeated point merged" : " repeated points merged");
}
