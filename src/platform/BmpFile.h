// Writes a raster as a 24-bit Windows bitmap file, for looking at what the program drew.
#pragma once

#include "platform/Bitmap.h"
#include "platform/TextFile.h"

#include <cstdint>
#include <string>

namespace korvelin {

// The size of the file writeBmp writes for a raster of width x height.
std::int64_t bmpFileBytes(int width, int height);

// Writes the picture's bytes into an open file. Throws IoError when a write fails.
void writeBmp(const Bitmap& raster, TextFile& file);

// Creates (or empties) the file at `path` and writes the picture into it. Throws IoError.
void saveBmp(const Bitmap& raster, const std::string& path);

}  // namespace korvelin
