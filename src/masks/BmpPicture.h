// Windows bitmap pictures for the bitmap mask: reading a BMP file into a raster, and scaling a
// raster to a new size. Qt's image reader decodes the pixels and Qt scales them, in the picture
// codec (masks/PictureCodec.h) loaded when a picture is first read; the checks before it give the
// messages the program promises and refuse a picture too large to hold before any memory is
// taken for it.
#pragma once

#include "platform/Bitmap.h"
#include "platform/ByteFile.h"

#include <cstdint>
#include <string>

namespace korvelin {

// What the two headers at the start of a BMP file say, as far as the checks need it.
struct BmpHeader {
    std::int64_t fileSize = 0;
    std::uint32_t pixelOffset = 0;  // where the pixel rows start
    std::uint32_t infoSize = 0;     // 12 for the oldest header, 40 or more for the others
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative for rows stored top first
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;

    // The bytes the uncompressed pixel rows need after pixelOffset; -1 when the header does not
    // tell (compressed rows, an unusual depth or an offset inside the headers).
    std::int64_t uncompressedEnd() const;
};

// Reads the picture. A file of 0 bytes is an empty picture (0 x 0). Throws Error:
// "Stream read error" when the file ends inside its headers or before its pixel rows do,
// "Bitmap image is not valid" when it does not start with "BM", its pixel rows would start inside
// its headers or it cannot be decoded,
// RasterTooLarge when its header claims a size beyond the raster limits, IoError when the file
// cannot be opened or read.
// The channels of a 16-bit picture are widened to the full 0..255, so its white is white.
Bitmap readBmpPicture(const std::string& path);
// The same for a file already assigned, on disk or in memory; it ends closed.
Bitmap readBmpPicture(ByteFile& file);

// The picture held in the bytes of a whole BMP file, as the decoder gives it, without the checks
// of readBmpPicture. Throws Error("Bitmap image is not valid") when it cannot be decoded.
Bitmap decodeBmpBytes(const std::string& bmp);

// The header of the file, checked as readBmpPicture checks it before decoding. Throws as above.
BmpHeader readBmpHeader(const std::string& path);
BmpHeader readBmpHeader(ByteFile& file);

// The whole picture mapped onto a raster of width x height pixels: an exact copy at its own
// size, else smoothly resampled, averaging the pixels where it shrinks. A size of 0 in either
// direction gives a raster of that size with no pixels. Throws RasterTooLarge past the limits.
Bitmap scalePicture(const Bitmap& picture, int width, int height);

}  // namespace korvelin
