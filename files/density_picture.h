#ifndef PLENKO_FILES_DENSITY_PICTURE_H
#define PLENKO_FILES_DENSITY_PICTURE_H

#include "diagram/density.h"
#include "files/luminance_rows.h"

// A picture read whole as its luminance, from rows none of which has been
// read, and the rest of the file after them, throwing the File_errors of
// Luminance_rows. A
// picture of one pixel, or all white, is a constant density: its cells are
// weighed as uniform ones.
Luminance_image read_luminance(Luminance_rows& rows);

#endif
