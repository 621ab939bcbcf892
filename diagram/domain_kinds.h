#ifndef PLENKO_DOMAIN_KINDS_H
#define PLENKO_DOMAIN_KINDS_H

#include "diagram/run_description.h"

#include <array>
#include <optional>
#include <string_view>

// Every kind of domain, with the name the command line, Python and point
// files spell it by and the caption a window shows it under. An outlined
// kind takes its shape from an outline, so its name alone makes none.
struct Domain_kind_name {
  Domain::Kind kind;
  std::string_view name;
  std::string_view caption;
  bool outlined = false;
};

inline constexpr std::array<Domain_kind_name, 4> domain_kinds{{
    {Domain::square, "square", "Unit square"},
    {Domain::periodic, "periodic", "Periodic"},
    {Domain::rectangle, "rectangle", "Rectangle"},
    {Domain::polygon, "polygon", "Polygon", true},
}};

inline constexpr const Domain_kind_name& domain_kind(Domain::Kind kind)
{
  for (const Domain_kind_name& k : domain_kinds)
    if (k.kind == kind)
      return k;
  return domain_kinds[0];
}

// The kind a name alone makes: none for an outlined one.
inline std::optional<Domain::Kind> domain_kind_named(std::string_view name)
{
  for (const Domain_kind_name& k : domain_kinds)
    if (k.name == name && !k.outlined)
      return k.kind;
  return std::nullopt;
}

#endif
