#ifndef PLENKO_DOCUMENT_DOMAIN_FILE_H
#define PLENKO_DOCUMENT_DOMAIN_FILE_H

#include "diagram/run_description.h"
#include "files/file_error.h"

#include <string>

// The polygon domain whose outline a GeoJSON or well-known text file
// holds; throws File_error naming the file and, for a bad outline, the
// polygon, the ring and the place.
Domain domain_in_file(const std::string& path);

#endif
