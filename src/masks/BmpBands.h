// Large pictures, and pictures too large for the image library's BMP decoder, which refuses more
// than 16384 × 16384 pixels whatever its allocation limit: our raster limit decides instead. An
// uncompressed picture is decoded in bands of rows, each band given to the decoder as a picture of its own with the
// file's own headers, so every pixel comes out as the decoder would give it; a run-length
// encoded one, which cannot be cut into bands, by a decoder of our own.
#pragma once

#include "masks/BmpPicture.h"
#include "platform/IndexRaster.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace korvelin {

// The most pixels the decoder takes in one picture.
constexpr long long DecoderPixelLimit = 16384LL * 16384;

// About this many pixels go to the decoder at a time: its four-byte image of one band (4 MiB)
// is all it holds beside our raster, where a whole picture would need its own image as large as
// the picture again (1.3 times our raster).
constexpr long long BandPixels = 1LL << 20;

// Whether the picture goes in bands, and can: stored uncompressed and larger than a band. This
// also reads pictures past the decoder's pixel limit.
bool needsBands(const BmpHeader& header);

// Whether the picture is past the decoder's limit and stored run-length encoded (RLE8 at 8 bits
// a pixel, RLE4 at 4): then decodeRunLengths reads it.
bool needsOwnDecoder(const BmpHeader& header);

// Decodes the run-length encoded picture of the open `file`, whose header was checked as
// `header`, as the decoder does: runs and literal pixels through the palette, end-of-line, delta
// and end-of-picture codes; pixels no code reaches stay black, and runs past
// a row's end are cut there. Throws "Bitmap image is not valid" for a picture stored top row
// first (which such a picture cannot be) or a palette of more than 256 colours, "Stream read
// error" when the file ends before its palette.
Bitmap decodeRunLengths(const ByteFile& file, const BmpHeader& header);

// Reads the picture of the open `file` (on disk or in memory), whose header was checked as
// `header`, band by band; `decode` turns the bytes of one band's BMP file into its raster; a band
// holds about `bandPixels` pixels, at least one row. Throws as readBmpPicture does.
Bitmap readInBands(const ByteFile& file, const BmpHeader& header,
                   const std::function<Bitmap(const std::string& bmp)>& decode, long long bandPixels = BandPixels);

// The same, each decoded row given to `takeRow` with its place (0 for the top row) at three bytes
// a pixel, in the order stored; false from takeRow stops the reading (readInRows returns false).
using RowTaker = std::function<bool(int y, const std::uint8_t* row)>;
bool readInRows(const ByteFile& file, const BmpHeader& header,
                const std::function<Bitmap(const std::string& bmp)>& decode, const RowTaker& takeRow,
                long long bandPixels = BandPixels);

// The picture read band by band straight into one byte a pixel, never held at three: none when
// it has more than 256 colours. Only for a picture that goes in bands (needsBands) and is not of
// 16 bits a pixel, whose channels are widened after decoding.
std::optional<IndexRaster> readIndexedInBands(const ByteFile& file, const BmpHeader& header,
                                              const std::function<Bitmap(const std::string& bmp)>& decode,
                                              long long bandPixels = BandPixels);

}  // namespace korvelin
