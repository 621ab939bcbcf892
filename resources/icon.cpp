#include "resources/resource.h"
#include "resources/tables.h"

// Seven generators and their Voronoi cells, clipped to the square: a small
// version of what the program shows, with each cell tinted so the picture
// still reads at 16 pixels.
std::vector<Icon_template> icons()
{
  const Icon_template application{
      IDR_MAINFRAME,
      {
          {{0.22f, 0.25f}, 0xcfe3f7,
           {{0.000f, 0.000f}, {0.429f, 0.000f}, {0.466f, 0.259f}, {0.268f, 0.497f}, {0.000f, 0.457f}}},
          {{0.70f, 0.18f}, 0xfbe3c4,
           {{0.429f, 0.000f}, {1.000f, 0.000f}, {1.000f, 0.335f}, {0.731f, 0.408f}, {0.466f, 0.259f}}},
          {{0.52f, 0.50f}, 0xffffff,
           {{0.362f, 0.656f}, {0.268f, 0.497f}, {0.466f, 0.259f}, {0.731f, 0.408f}, {0.612f, 0.705f}}},
          {{0.15f, 0.72f}, 0xd6f0d2,
           {{0.202f, 1.000f}, {0.000f, 1.000f}, {0.000f, 0.457f}, {0.268f, 0.497f}, {0.362f, 0.656f}}},
          {{0.82f, 0.62f}, 0xe6d9f3,
           {{1.000f, 0.335f}, {1.000f, 0.740f}, {0.677f, 0.805f}, {0.612f, 0.705f}, {0.731f, 0.408f}}},
          {{0.45f, 0.86f}, 0xfbd3d3,
           {{0.650f, 1.000f}, {0.202f, 1.000f}, {0.362f, 0.656f}, {0.612f, 0.705f}, {0.677f, 0.805f}}},
          {{0.88f, 0.92f}, 0xfff3b8,
           {{1.000f, 0.740f}, {1.000f, 1.000f}, {0.650f, 1.000f}, {0.677f, 0.805f}}},
      }};
  return {application};
}
