#ifndef PLENKO_RUN_CHOICES_H
#define PLENKO_RUN_CHOICES_H

#include "diagram/domain_kinds.h"
#include "diagram/run_description.h"
#include "resources/resource.h"

#include <iterator>

// The choices of a run that menus offer as commands and the side panel as
// lists, one row each, in the order both show them: a new kind of domain
// or method needs only its row here besides its command.

struct Domain_choice {
  Domain::Kind kind;
  unsigned int command;  // of the Domain menu, whose item names it
};

inline constexpr Domain_choice domain_choices[] = {
    {Domain::square, ID_DOMAIN_SQUARE},
    {Domain::periodic, ID_DOMAIN_PERIODIC},
    {Domain::rectangle, ID_DOMAIN_RECTANGLE},
    {Domain::polygon, ID_DOMAIN_POLYGON},  // asks for its outline's file
};
static_assert(std::size(domain_choices) == std::size(domain_kinds),
              "every kind of domain has its command");

struct Method_choice {
  Relaxation_method method;
  unsigned int command;  // of the Algorithms menu
  unsigned int name;     // string, shorter than the menu's item
};

inline constexpr Method_choice method_choices[] = {
    {Relaxation_method::lloyd, ID_ALGORITHMS_METHODLLOYD, IDS_METHOD_LLOYD},
    {Relaxation_method::overrelaxed, ID_ALGORITHMS_METHODOVERRELAXED, IDS_METHOD_OVERRELAXED},
    {Relaxation_method::quasi_newton, ID_ALGORITHMS_METHODQUASINEWTON, IDS_METHOD_QUASINEWTON},
    {Relaxation_method::capacity, ID_ALGORITHMS_METHODCAPACITY, IDS_METHOD_CAPACITY},
};

#endif
