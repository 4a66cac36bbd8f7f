#include "masks/BmpBands.h"

#include "platform/Errors.h"

#include <algorithm>
#include <array>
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
    const std::int64_t end = header.pixelOffset ? std::min<std::int64_t>(wanted, header.pixelOffset) : wanted;
    std::string headers(std::size_t(std::min(end, header.fileSize)), '\0');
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

// The file's bytes from an offset on, a buffer at a time; past the end, reads give nothing.
class ByteStream {
public:
    ByteStream(const ByteFile& file, std::int64_t from, std::int64_t end) : file_(file), next_(from), end_(end) {}
    // The next byte, or -1 at the end.
    int get()
    {
        if (at_ == buffer_.size()) {
            const std::int64_t count = std::min<std::int64_t>(1 << 16, end_ - next_);
            if (count <= 0)
                return -1;
            buffer_.resize(std::size_t(count));
            readAt(file_, buffer_.data(), count, next_);
            next_ += count;
            at_ = 0;
        }
        return std::uint8_t(buffer_[at_++]);
    }

private:
    const ByteFile& file_;
    std::int64_t next_;
    std::int64_t end_;
    std::string buffer_;
    std::size_t at_ = 0;
};

constexpr std::uint32_t Rle8 = 1;
constexpr std::uint32_t Rle4 = 2;

}  // namespace

bool needsBands(const BmpHeader& header)
{
    return std::llabs(header.width) * std::llabs(header.height) > BandPixels && header.uncompressedEnd() >= 0;
}

bool needsOwnDecoder(const BmpHeader& header)
{
    const bool rle = (header.compression == Rle8 && header.bitsPerPixel == 8) ||
                     (header.compression == Rle4 && header.bitsPerPixel == 4);
    return rle && std::llabs(header.width) * std::llabs(header.height) > DecoderPixelLimit;
}

Bitmap decodeRunLengths(const ByteFile& file, const BmpHeader& header)
{
    if (header.height < 0 || header.infoSize < 40)
        throw Error("Bitmap image is not valid");
    const std::string headers = pictureHeaders(file, header);
    const std::int64_t stated = le32At(headers, 46);
    const std::int64_t colours = stated ? stated : 1LL << header.bitsPerPixel;
    if (colours > 256)
        throw Error("Bitmap image is not valid");
    const std::size_t paletteAt = 14 + header.infoSize;
    if (headers.size() < paletteAt + std::size_t(colours) * 4)
        throw Error("Stream read error");
    // Blue, green, red of each colour, as the raster holds them; indices past the palette black.
    std::array<std::array<std::uint8_t, 3>, 256> palette{};
    for (std::size_t c = 0; c < std::size_t(colours); ++c)
        for (std::size_t k = 0; k < 3; ++k)
            palette[c][k] = std::uint8_t(headers[paletteAt + 4 * c + k]);

    const int width = int(header.width);
    const int height = int(header.height);
    Bitmap raster(width, height);
    raster.fill(Black);
    const bool four = header.bitsPerPixel == 4;
    // An offset of 0 is read as the decoder reads it: the rows follow the palette.
    const std::int64_t start = header.pixelOffset ? header.pixelOffset : std::int64_t(paletteAt) + colours * 4;
    ByteStream in(file, start, header.fileSize);
    long long x = 0;
    long long y = 0;  // counted from the bottom row
    std::uint8_t* row = height > 0 ? raster.mutableRow(height - 1) : nullptr;
    const auto put = [&](int index) {
        if (x < width && row)
            std::memcpy(row + 3 * x, palette[std::size_t(index)].data(), 3);
        ++x;
    };
    const auto toRow = [&] { row = y < height ? raster.mutableRow(int(height - 1 - y)) : nullptr; };
    while (y < height) {
        const int count = in.get();
        const int value = in.get();
        if (count < 0 || value < 0)
            break;
        if (count > 0) {  // a run of one index, or of two alternating ones
            for (int k = 0; k < count; ++k)
                put(four ? (k % 2 ? value & 0x0F : value >> 4) : value);
        } else if (value == 0) {  // end of line
            x = 0;
            ++y;
            toRow();
        } else if (value == 1) {  // end of the picture
            break;
        } else if (value == 2) {  // delta: the next pixel lies right and up
            const int dx = in.get();
            const int dy = in.get();
            if (dx < 0 || dy < 0)
                break;
            x += dx;
            y += dy;
            toRow();
        } else {  // literal pixels, their bytes padded to a whole 16-bit word
            const int bytes = four ? (value + 1) / 2 : value;
            int byte = 0;
            for (int k = 0; k < value; ++k) {
                if (!four || k % 2 == 0)
                    byte = in.get();
                if (byte < 0)
                    break;
                put(four ? (k % 2 ? byte & 0x0F : byte >> 4) : byte);
            }
            if (bytes % 2)
                in.get();
        }
    }
    return raster;
}

bool readInRows(const ByteFile& file, const BmpHeader& header,
                const std::function<Bitmap(const std::string& bmp)>& decode, const RowTaker& takeRow,
                long long bandPixels)
{
    const long long width = std::llabs(header.width);
    const long long height = std::llabs(header.height);
    const bool bottomUp = header.height > 0;
    const std::int64_t rowBytes = (width * header.bitsPerPixel + 31) / 32 * 4;
    const std::string headers = pictureHeaders(file, header);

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
            if (!takeRow(int(top + r), part.row(int(r))))
                return false;
    }
    return true;
}

Bitmap readInBands(const ByteFile& file, const BmpHeader& header,
                   const std::function<Bitmap(const std::string& bmp)>& decode, long long bandPixels)
{
    Bitmap raster(static_cast<int>(std::llabs(header.width)), static_cast<int>(std::llabs(header.height)));
    readInRows(
        file, header, decode,
        [&](int y, const std::uint8_t* row) {
            std::memcpy(raster.mutableRow(y), row, raster.stride());
            return true;
        },
        bandPixels);
    return raster;
}

std::optional<IndexRaster> readIndexedInBands(const ByteFile& file, const BmpHeader& header,
                                              const std::function<Bitmap(const std::string& bmp)>& decode,
                                              long long bandPixels)
{
    IndexRaster raster;
    raster.setSize(static_cast<int>(std::llabs(header.width)), static_cast<int>(std::llabs(header.height)));
    IndexRaster::RowIndexer indexer(raster);
    const bool fits = readInRows(
        file, header, decode, [&](int y, const std::uint8_t* row) { return indexer.take(y, row); }, bandPixels);
    if (!fits)
        return std::nullopt;
    return raster;
}

}  // namespace korvelin
