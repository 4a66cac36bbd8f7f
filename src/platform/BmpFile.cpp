/*
 * Serialises a raster as an uncompressed 24-bit BMP: saveBmp opens the file, and writeBmp sends a
 * 54-byte header, then the rows from last to first, each padded to a multiple of four bytes.
 * bmpFileBytes computes the same total without writing.
 */
#include "platform/BmpFile.h"

#include "platform/Errors.h"

#include <algorithm>
#include <vector>

namespace korvelin {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    // Low byte first, as the format requires: 0x1234 goes out as 34 12.
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::int64_t bmpFileBytes(int width, int height)
{
    // Evaluated left to right, so the division rounds the row up to four bytes: width 5 gives 18 /
    // 4 * 4 = 16.
    return 54 + (std::int64_t(width) * 3 + 3) / 4 * 4 * height;
}

void writeBmp(const Bitmap& raster, TextFile& file)
{
    const std::uint32_t rowBytes = (std::uint32_t(raster.width()) * 3 + 3) & ~3u;
    const std::uint32_t imageBytes = rowBytes * std::uint32_t(raster.height());
    std::vector<std::uint8_t> header;
    header.push_back('B');
    header.push_back('M');
    put32(header, 54 + imageBytes);
    put32(header, 0);
    put32(header, 54);
    put32(header, 40);
    put32(header, std::uint32_t(raster.width()));
    put32(header, std::uint32_t(raster.height()));  // bottom-up rows
    put16(header, 1);
    put16(header, 24);
    put32(header, 0);
    put32(header, imageBytes);
    put32(header, 2835);  // 72 dpi
    put32(header, 2835);
    put32(header, 0);
    put32(header, 0);

    file.writeBytes(std::string_view(reinterpret_cast<const char*>(header.data()), header.size()));
    std::string row(rowBytes, '\0');
    for (int r = raster.height() - 1; r >= 0; --r) {
        // Only stride() bytes are overwritten, so the padding behind them keeps its zeros.
        std::copy(raster.row(r), raster.row(r) + raster.stride(), row.begin());
        file.writeBytes(row);
    }
}

void saveBmp(const Bitmap& raster, const std::string& path)
{
    TextFile file;
    file.create(path);
    writeBmp(raster, file);
    file.close();
}

}  // namespace korvelin
