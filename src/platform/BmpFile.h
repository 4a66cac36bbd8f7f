// Writes a raster as a 24-bit Windows bitmap file, for looking at what the program drew.
#pragma once

#include "platform/Bitmap.h"

#include <string>

namespace korvelin {

// Throws IoError when the file cannot be written.
void saveBmp(const Bitmap& raster, const std::string& path);

}  // namespace korvelin
