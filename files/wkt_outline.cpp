/*
 * Parses a POLYGON or MULTIPOLYGON text by recursive descent into an outline and a place for each
 * polygon read. geometry() drives it once, front to back: srid(), the keyword and its dimension
 * tag, then list() nested for polygons, rings and points. The readers share `at`, the offset of
 * the next unread byte, and `dimensions`, the numbers a point has. A reader that looks ahead
 * remembers `at` and puts it back. fail() reports the place `at` holds, so it is often set back to
 * the start of the offending word first.
 */
#include "files/wkt_outline.h"

#include "files/quoted_text.h"
#include "files/whole_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

bool is_blank(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool is_letter(char c)
{
  // isalpha is undefined for a negative char, which a byte of UTF-8 text may be, hence the cast.
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

std::string upper(std::string_view word)
{
  std::string text(word);
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}

// Reads the text from front to back; every complaint names the line and
// the column it reached.
class Wkt_reader {
public:
  Wkt_reader(const std::string& path, std::string_view text) : path(path), text(text)
  {
    // `text` keeps the mark and reading starts behind it, so offsets still count from the first
    // byte.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")  // an editor's byte order mark
      at = 3;
  }

  Outline_in_file geometry()
  {
    srid();
    const std::size_t start = skip_blanks();
    const std::string word_read = upper(word());
    // "POLYGONZ", as PostGIS's extended text writes it, is "POLYGON Z".
    const std::string name = word_read.rfind("MULTIPOLYGON", 0) == 0 ? "MULTIPOLYGON"
                             : word_read.rfind("POLYGON", 0) == 0    ? "POLYGON"
                                                                     : "";
    // "POLYGONZM" leaves "ZM", four numbers a point; "POLYGONS" leaves "S", which is no tag, and
    // is refused.
    if (name.empty() || !dimension_tag(word_read.substr(name.size()))) {
      at = start;
      fail(word_read.empty() ? "POLYGON or MULTIPOLYGON is missing"
                             : ::quoted(word_read) +
                                   " is not POLYGON or MULTIPOLYGON: a domain is made of polygons");
    }
    if (word_read == name) {
      // The tag may stand apart, as in "POLYGON Z". Another word, such as EMPTY, is handed back
      // for empty() to read.
      const std::size_t before = skip_blanks();
      if (!dimension_tag(upper(word())))
        at = before;
    }
    if (name == "POLYGON")
      polygon();
    else if (!empty())
      list([&] { polygon(); });
    if (skip_blanks() < text.size())
      fail("more follows the end of the " + name);
    // `read` is a member, which a plain return would copy; the move leaves this reader spent.
    return std::move(read);
  }

private:
  // "SRID=4326;", as PostGIS's extended text starts; the coordinates are
  // read as they are whatever it names.
  void srid()
  {
    skip_blanks();
    // `at` never exceeds text.size(), so substr cannot throw; near the end it gives a shorter
    // piece that does not match.
    if (upper(text.substr(at, 5)) != "SRID=")
      return;
    at += 5;
    const std::size_t digits = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
      ++at;
    if (at == digits || at == text.size() || text[at] != ';')
      fail("SRID= needs a number and a semicolon");
    ++at;
  }

  // "Z", "M" or "ZM": three, three or four numbers a point; false for
  // anything else but no tag at all.
  bool dimension_tag(const std::string& tag)
  {
    if (tag == "Z" || tag == "M")
      dimensions = 3;
    else if (tag == "ZM")
      dimensions = 4;
    // Asked only while `dimensions` is unset, so a value here means that this tag set it.
    return tag.empty() || dimensions;
  }

  bool empty()
  {
    const std::size_t before = skip_blanks();
    if (upper(word()) == "EMPTY")
      return true;
    at = before;
    return false;
  }

  // "(" item { "," item } ")"
  template <class Item>
  void list(Item item)
  {
    expect('(');
    // An item is read before any comma is looked for, so "()" fails inside the item instead of
    // passing as an empty list.
    do
      item();
    while (next_is(','));
    expect(')');
  }

  void polygon()
  {
    const std::size_t start = skip_blanks();
    // An EMPTY polygon adds neither an outline nor a place, which keeps the two vectors in step.
    if (empty())
      return;
    Outline_polygon polygon;
    bool shell = true;
    list([&] {
      // The first ring is the shell, later ones are holes. The reference stays valid because
      // `holes` does not grow again until this ring is read.
      Outline_ring& ring = shell ? polygon.shell : polygon.holes.emplace_back();
      shell = false;
      list([&] { ring.push_back(point()); });
    });
    read.outline.polygons.push_back(std::move(polygon));
    // Called for its effect, moving the counter to `start`. Polygons are read in order, so the
    // offsets never go back, as Text_positions requires.
    polygon_places.at(start);
    read.places.push_back("begins at line " + std::to_string(polygon_places.line()) + ", column " +
                          std::to_string(polygon_places.column()));
  }

  // Two numbers, and the third and fourth that the first point, or the
  // name, gave every point.
  Outline_point point()
  {
    skip_blanks();
    const std::size_t start = at;
    const double x = number(), y = number();
    std::size_t count = 2;
    while (skip_blanks() < text.size() && text[at] != ',' && text[at] != ')') {
      number();
      ++count;
    }
    if (!dimensions && count <= 4)
      dimensions = count;
    if (count != dimensions) {
      at = start;
      fail("a point of " + std::to_string(count) + " numbers where every point has " +
           std::to_string(*dimensions));
    }
    return {x, y};
  }

  double number()
  {
    const std::size_t start = skip_blanks();
    while (at < text.size() && !is_blank(text[at]) && text[at] != ',' && text[at] != '(' &&
           text[at] != ')')
      ++at;
    std::string_view word = text.substr(start, at - start);
    std::string_view digits = word;
    if (!digits.empty() && digits.front() == '+')  // from_chars takes no plus sign
      digits.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    at = start;
    if (word.empty())
      fail("a number is missing");
    // A lone "+" leaves no digits, so `end` matches and only invalid_argument tells. "1e999" is
    // matched whole and goes on to the range check.
    if (end != digits.data() + digits.size() || error == std::errc::invalid_argument)
      fail(::quoted(word) + " is not a number");
    if (error == std::errc::result_out_of_range)
      fail(::quoted(word) + " is out of the range of double precision");
    at = start + word.size();
    return value;
  }

  std::string_view word()
  {
    const std::size_t start = at;
    while (at < text.size() && is_letter(text[at]))
      ++at;
    return text.substr(start, at - start);
  }

  void expect(char c)
  {
    // next_is() skips blanks even when it fails, so `at` is already on the character to quote.
    if (!next_is(c))
      fail(at == text.size() ? std::string("the text ends where \"") + c + "\" is missing"
                             : ::quoted(text.substr(at, 1)) + " where \"" + c + "\" belongs");
  }

  bool next_is(char c)
  {
    if (skip_blanks() < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }

  std::size_t skip_blanks()
  {
    while (at < text.size() && is_blank(text[at]))
      ++at;
    return at;
  }

  [[noreturn]] void fail(const std::string& why) const
  {
    throw File_error(path + ":" + text_position(text, at) + ": " + why);
  }

  const std::string path;
  const std::string_view text;
  std::size_t at = 0;
  std::optional<std::size_t> dimensions;
  // Built from `text`, so it must stay declared after it: members are initialised in order of
  // declaration.
  Text_positions polygon_places{text};
  Outline_in_file read;
};

}  // namespace

Outline_in_file wkt_outline(const std::string& path, const std::string& text)
{
  return Wkt_reader(path, text).geometry();
}
