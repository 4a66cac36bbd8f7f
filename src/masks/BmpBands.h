// Pictures too large for the image library's BMP decoder, which refuses more than 16384 × 16384
// pixels whatever its allocation limit: our raster limit decides instead. An uncompressed picture
// is decoded in bands of rows, each band given to the decoder as a picture of its own with the
// file's own headers, so every pixel comes out as the decoder would give it.
#pragma once

#include "masks/BmpPicture.h"

#include <functional>
#include <string>

namespace korvelin {

// The most pixels the decoder takes in one picture.
constexpr long long DecoderPixelLimit = 16384LL * 16384;

// Whether the picture must go in bands, and can: past the decoder's limit and stored uncompressed.
bool needsBands(const BmpHeader& header);

// Reads the picture of the open `file` (on disk or in memory), whose header was checked as
// `header`, band by band; `decode` turns the bytes of one band's BMP file into its raster; a band
// holds about `bandPixels` pixels, at least one row. Throws as readBmpPicture does.
Bitmap readInBands(const ByteFile& file, const BmpHeader& header,
                   const std::function<Bitmap(const std::string& bmp)>& decode, long long bandPixels = 1LL << 24);

}  // namespace korvelin
