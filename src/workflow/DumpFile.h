// The rasters written for looking at what the program drew (the batch command's --dump): saved
// as safely as the output itself, never over a file the work reads.
#pragma once

#include "platform/Bitmap.h"
#include "workflow/OutputSafety.h"

#include <string>
#include <vector>

namespace korvelin {

// Writes the raster as a 24-bit BMP file at `path`, replacing it only once complete. Throws
// Error as AtomicOutput does.
void saveDump(const Bitmap& raster, const std::string& path, const std::vector<ProtectedInput>& inputs);

}  // namespace korvelin
