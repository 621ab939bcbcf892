/*
 * Builds the main window's menu bar as data: menus of items, each a caption and the command id it
 * sends. An item with an empty caption and id 0 is a separator. Captions of the domain kinds come
 * from the diagram's own table through a helper that adds the mnemonic, so that the names are kept
 * in one place; the rest are written out here.
 */
#include "diagram/domain_kinds.h"
#include "resources/resource.h"
#include "resources/tables.h"

namespace {

// The kind's caption with its mnemonic at the letter `at`, the first by
// default.
std::string caption_of(Domain::Kind kind, std::size_t at = 0)
{
  // The caption is copied into a string of its own, since the table's entry must stay without the
  // mnemonic.
  std::string caption(domain_kind(kind).caption);
  // Puts the mark before the letter at `at`: with 1, a caption reading Polygon would become
  // P&olygon. A position past the end makes insert throw std::out_of_range, so `at` must fit the
  // kind's caption.
  return caption.insert(at, "&");
}

}  // namespace

std::vector<Menu_template> menus()
{
  // Mnemonics must differ within one menu, which is why some sit inside a word, as in "Re&move all
  // sources" beside "&Clear" and "&Random". Text after a tab names the shortcut, and
  // IDR_ACCELERATOR names the key table that goes with the menu, so a changed key concerns both,
  // and the help text in strings() too. The toolbar sends some of these same ids. An ellipsis is
  // added to a domain kind's caption here because the table's name is used without it.
  const Menu_template main_menu{
      IDR_MENU,
      {
          {"&File",
           {
               {"&Open points…\tCtrl+O", ID_FILE_OPENPOINTS},
               {"&Save points…\tCtrl+S", ID_FILE_SAVEPOINTS},
               {"&Export picture…\tCtrl+E", ID_FILE_EXPORTPICTURE},
               {"Export &history…", ID_FILE_EXPORTHISTORY},
               {"", 0},
               {"Open &density image…", ID_FILE_OPENDENSITY},
               {"&Clear density", ID_FILE_CLEARDENSITY},
               {"Open do&main…", ID_FILE_OPENDOMAIN},
               {"", 0},
               {"&Quit\tCtrl+Q", ID_FILE_QUIT},
           }},
          {"&Generators",
           {
               {"&Clear", ID_GENERATORS_CLEAR},
               {"&Random\tR", ID_GENERATORS_RANDOM},
               {"On a &grid\tG", ID_GENERATORS_ONAGRID},
               {"&Add random", ID_GENERATORS_ADDRANDOM},
               {"&Hexagonal lattice", ID_GENERATORS_HEXAGONAL},
               {"", 0},
               {"Add &source", ID_GENERATORS_ADDSOURCE},
               {"Re&move all sources", ID_GENERATORS_REMOVEALLSOURCES},
           }},
          {"&Edit",
           {
               {"&Undo\tCtrl+Z", ID_EDIT_UNDO},
               {"&Redo\tCtrl+Shift+Z", ID_EDIT_REDO},
               {"", 0},
               {"&Options...\tO", ID_EDIT_OPTIONS},
           }},
          {"&Domain",
           {
               {caption_of(Domain::square), ID_DOMAIN_SQUARE},
               {caption_of(Domain::periodic), ID_DOMAIN_PERIODIC},
               {caption_of(Domain::rectangle) + "…", ID_DOMAIN_RECTANGLE},
               {caption_of(Domain::polygon, 1) + "…", ID_DOMAIN_POLYGON},  // P is Periodic's
               {"", 0},
               {"&Hexagonal period (height √3/2)", ID_DOMAIN_HEXAGONALPERIOD},
               {"Period h&eight...", ID_DOMAIN_PERIODHEIGHT},
               {"&Fit to picture", ID_DOMAIN_FITTOPICTURE},
           }},
          {"&Algorithms",
           {
               {"&Lloyd\tL", ID_ALGORITHMS_LLOYD},
               {"Lloyd (&100 iterations)", ID_ALGORITHMS_LLOYD100},
               {"Lloyd (re&peat)\tCtrl+L", ID_ALGORITHMS_LLOYDREPEAT},
               {"Lloyd until &converged\tU", ID_ALGORITHMS_LLOYDUNTILCONVERGED},
               {"", 0},
               {"&Minimise energy", ID_ALGORITHMS_MINIMISE},
               {"&Stop", ID_ALGORITHMS_STOP},
               {"", 0},
               {"Method: Ll&oyd", ID_ALGORITHMS_METHODLLOYD},
               {"Method: o&ver-relaxed Lloyd (ω in Options)", ID_ALGORITHMS_METHODOVERRELAXED},
               {"Method: &quasi-Newton", ID_ALGORITHMS_METHODQUASINEWTON},
               {"Method: capacity-constrained (&equal masses)", ID_ALGORITHMS_METHODCAPACITY},
           }},
          {"&View",
           {
               {"&Centroids\tC", ID_VIEW_CENTROIDS},
               {"&Voronoi edges\tV", ID_VIEW_VORONOIEDGES},
               {"&Delaunay edges\tD", ID_VIEW_DELAUNAYEDGES},
               {"", 0},
               {"&Trajectories", ID_VIEW_TRAJECTORIES},
               {"Co&nvergence", ID_VIEW_CONVERGENCE},
               {"Spect&rum", ID_VIEW_SPECTRUM},
               {"Side p&anel", ID_VIEW_SIDEPANEL},
               {"T&oolbar", ID_VIEW_TOOLBAR},
               {"", 0},
               {"&Fit\tHome", ID_VIEW_FIT},
               {"&Stretch to window", ID_VIEW_STRETCHTOWINDOW},
               {"Cells &by number of sides", ID_VIEW_CELLSBYSIDES},
               {"&Periodic copies", ID_VIEW_PERIODICCOPIES},
               {"St&ipples", ID_VIEW_STIPPLES},
               {"D&ensity", ID_VIEW_DENSITY},
           }},
          {"&Help",
           {
               {"&Keyboard shortcuts", ID_HELP_SHORTCUTS},
               {"", 0},
               {"&About Plenko...", ID_HELP_ABOUT},
           }},
      },
      IDR_ACCELERATOR};
  // The menu's id, IDR_MENU, is the one the main window's dialog template asks for.
  return {main_menu};
}
