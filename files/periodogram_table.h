#ifndef PLENKO_FILES_SPECTRUM_TABLE_H
#define PLENKO_FILES_SPECTRUM_TABLE_H

#include "diagram/pair_correlation.h"
#include "diagram/periodogram.h"

#include <string>

// The blue-noise measures as one CSV table under a header line naming its
// columns: the radial spectrum by ring (frequency in cycles per unit
// length and in principal frequencies, mean power, anisotropy in dB and
// the independent frequency vectors averaged) beside the radial
// distribution function by bin (radius in units of the domain and in
// hexagonal spacings, g). Where one runs out before the other its fields
// are empty, and so is an anisotropy that no variance gives.
std::string periodogram_table(const Spectrum& spectrum, const Pair_measures& pairs);

// The same table in a file that appears only when complete.
void save_periodogram_table(const Spectrum& spectrum, const Pair_measures& pairs,
                         const std::string& path);

#endif
