#include "masks/BmpBands.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <span>
#include <unistd.h>

namespace korvelin {

namespace {

void putLe(std::string& bytes, std::size_t at, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

// `count` bytes of the file from `offset`; the header check made sure they are there.
void readAt(const ByteFile& file, char* to, std::int64_t count, std::int64_t offset)
{
    if (file.inMemory()) {
        const std::span<const std::uint8_t> bytes = file.memoryBytes();
        if (offset < 0 || count < 0 || std::uint64_t(offset) + std::uint64_t(count) > bytes.size())
            throw Error("Stream read error");
        std::memcpy(to, bytes.data() + offset, std::size_t(count));
        return;
    }
    const int fd = file.descriptor();
    while (count > 0) {
        const ssize_t got = ::pread(fd, to, std::size_t(count), offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw IoError(IoError::codeFromErrno(errno));
        if (got == 0)
            throw Error("Stream read error");
        to += got;
        count -= got;
        offset += got;
    }
}

std::uint32_t le32At(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

// The bytes of the file the decoder reads before the pixel rows: the headers, the colour masks
// after an info header of 40 bytes, and the palette (all the entries the depth can use, or more
// when the header says so). Whatever lies between them and the pixel rows is no part of the
// picture: a band carries the headers alone.
std::string pictureHeaders(const ByteFile& file, const BmpHeader& header)
{
    constexpr std::uint32_t FileHeaderSize = 14;
    constexpr std::uint32_t InfoHeaderSize = 40;
    const bool core = header.infoSize == 12;
    std::string info(FileHeaderSize + (core ? 12 : InfoHeaderSize), '\0');
    readAt(file, info.data(), std::int64_t(info.size()), 0);
    std::int64_t wanted = FileHeaderSize + header.infoSize;
    if (header.infoSize == InfoHeaderSize && (header.compression == 3 || header.compression == 6))
        wanted += header.compression == 3 ? 12 : 16;
    const std::int64_t used = core ? 0 : std::min<std::uint32_t>(le32At(info, 46), 256);
    const std::int64_t possible = header.bitsPerPixel <= 8 ? 1LL << header.bitsPerPixel : 0;
    wanted += std::max(used, possible) * (core ? 3 : 4);
    std::string headers(std::size_t(std::min<std::int64_t>(wanted, header.pixelOffset)), '\0');
    readAt(file, headers.data(), std::int64_t(headers.size()), 0);
    return headers;
}

// The file's headers, saying `rows` rows of `rowBytes` follow at once.
std::string bandHeaders(std::string headers, const BmpHeader& header, long long rows, std::int64_t rowBytes)
{
    const std::int64_t pixelBytes = rows * rowBytes;
    putLe(headers, 2, std::uint32_t(std::int64_t(headers.size()) + pixelBytes), 4);
    putLe(headers, 10, std::uint32_t(headers.size()), 4);
    if (header.infoSize == 12) {
        putLe(headers, 20, std::uint32_t(rows), 2);
    } else {
        putLe(headers, 22, std::uint32_t(header.height > 0 ? rows : -rows), 4);
        putLe(headers, 34, std::uint32_t(pixelBytes), 4);
    }
    return headers;
}

}  // namespace

bool needsBands(const BmpHeader& header)
{
    return std::llabs(header.width) * std::llabs(header.height) > DecoderPixelLimit && header.uncompressedEnd() >= 0;
}

Bitmap readInBands(const ByteFile& file, const BmpHeader& header,
                   const std::function<Bitmap(const std::string& bmp)>& decode, long long bandPixels)
{
    const long long width = std::llabs(header.width);
    const long long height = std::llabs(header.height);
    const bool bottomUp = header.height > 0;
    const std::int64_t rowBytes = (width * header.bitsPerPixel + 31) / 32 * 4;
    const std::string headers = pictureHeaders(file, header);

    Bitmap raster(static_cast<int>(width), static_cast<int>(height));
    const long long bandRows = std::max(1LL, bandPixels / width);
    for (long long first = 0; first < height; first += bandRows) {
        // Rows in the order stored: bottom row first unless the height is negative.
        const long long rows = std::min(bandRows, height - first);
        std::string band = bandHeaders(headers, header, rows, rowBytes);
        band.resize(headers.size() + std::size_t(rows * rowBytes));
        readAt(file, band.data() + headers.size(), rows * rowBytes, header.pixelOffset + first * rowBytes);
        const Bitmap part = decode(band);
        if (part.width() != width || part.height() != rows)
            throw Error("Bitmap image is not valid");
        const long long top = bottomUp ? height - first - rows : first;
        for (long long r = 0; r < rows; ++r)
            std::memcpy(raster.mutableRow(int(top + r)), part.row(int(r)), part.stride());
    }
    return raster;
}

}  // namespace korvelin
