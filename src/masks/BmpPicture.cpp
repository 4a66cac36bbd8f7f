#include "masks/BmpPicture.h"

#include "masks/BmpBands.h"
#include "masks/PictureCodec.h"
#include "platform/ByteFile.h"
#include "platform/Errors.h"

#include <bit>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <unistd.h>

namespace korvelin {

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::uint32_t CoreHeaderSize = 12;

// Compressions whose pixel rows are stored plain: none, and colour masks.
constexpr std::uint32_t PlainRgb = 0;
constexpr std::uint32_t Bitfields = 3;
constexpr std::uint32_t AlphaBitfields = 6;

[[noreturn]] void streamReadError()
{
    throw Error("Stream read error");
}

[[noreturn]] void notValid()
{
    throw Error("Bitmap image is not valid");
}

std::uint32_t le16(const std::string& bytes, std::size_t at)
{
    return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8;
}

std::uint32_t le32(const std::string& bytes, std::size_t at)
{
    return le16(bytes, at) | le16(bytes, at + 2) << 16;
}

// The first bytes of the file, at most `wanted`.
std::string readPrefix(ByteFile& file, std::int64_t fileSize, std::size_t wanted)
{
    std::string bytes;
    const std::size_t n = fileSize < std::int64_t(wanted) ? std::size_t(fileSize) : wanted;
    bytes.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes.push_back(char(file.readByte()));
    return bytes;
}

// Checks the headers of the open file as far as the pixel rows; see readBmpHeader.
BmpHeader checkHeader(ByteFile& file, std::int64_t fileSize)
{
    const std::string bytes = readPrefix(file, fileSize, FileHeaderSize + InfoHeaderSize);
    if (bytes.size() < FileHeaderSize)
        streamReadError();
    if (bytes[0] != 'B' || bytes[1] != 'M')
        notValid();
    BmpHeader header;
    header.fileSize = fileSize;
    header.pixelOffset = le32(bytes, 10);
    if (bytes.size() < FileHeaderSize + 4)
        streamReadError();
    header.infoSize = le32(bytes, 14);
    if (header.infoSize == CoreHeaderSize) {
        if (bytes.size() < FileHeaderSize + CoreHeaderSize)
            streamReadError();
        header.width = le16(bytes, 18);
        header.height = le16(bytes, 20);
        header.bitsPerPixel = int(le16(bytes, 24));
    } else if (header.infoSize >= InfoHeaderSize) {
        if (bytes.size() < FileHeaderSize + InfoHeaderSize || fileSize < std::int64_t(FileHeaderSize) + header.infoSize)
            streamReadError();
        header.width = std::int32_t(le32(bytes, 18));
        header.height = std::int32_t(le32(bytes, 22));
        header.bitsPerPixel = int(le16(bytes, 28));
        header.compression = le32(bytes, 30);
    } else {
        notValid();
    }
    // Pixel rows cannot start inside the headers; the decoder would read the headers as pixels.
    // An offset of 0 is what some writers leave, and the decoder then reads on after the palette.
    if (header.pixelOffset != 0 && header.pixelOffset < FileHeaderSize + header.infoSize)
        notValid();
    // Refused before the decoder takes any memory for it.
    Bitmap::checkSize(std::llabs(header.width), std::llabs(header.height));
    const std::int64_t end = header.uncompressedEnd();
    if (end >= 0 && fileSize < end)
        streamReadError();
    return header;
}

// What the decoder may allocate for one picture: the largest it can need for a picture within our
// raster limit, four bytes a pixel while decoding.
int decoderLimitMiB()
{
    return int(Bitmap::MaxBytes / 3 * 4 / (1024 * 1024)) + 1;
}

// The bits of each channel of a 16-bit picture: five each unless colour masks follow the
// info header. Reads the masks from the open file, which stands just after the first 40 bytes
// of that header.
struct ChannelBits {
    int red = 5;
    int green = 5;
    int blue = 5;
};

ChannelBits sixteenBitChannels(ByteFile& file, const BmpHeader& header)
{
    ChannelBits bits;
    constexpr std::int64_t MasksEnd = FileHeaderSize + InfoHeaderSize + 12;
    if (header.compression != Bitfields || header.infoSize < InfoHeaderSize || header.fileSize < MasksEnd)
        return bits;
    const std::string masks = readPrefix(file, 12, 12);
    bits.red = std::popcount(le32(masks, 0));
    bits.green = std::popcount(le32(masks, 4));
    bits.blue = std::popcount(le32(masks, 8));
    return bits;
}

// The decoder shifts a channel of n bits up to the top of its byte, so the brightest 5-bit
// value becomes 248 instead of 255 and a white picture would mask. Repeats the bits downwards.
std::uint8_t widened(std::uint8_t value, int bits)
{
    if (bits <= 0 || bits >= 8)
        return value;
    int out = value;
    for (int k = bits; k < 8; k += bits)
        out |= value >> k;
    return std::uint8_t(out);
}

void widenChannels(Bitmap& raster, const ChannelBits& bits)
{
    for (int y = 0; y < raster.height(); ++y) {
        std::uint8_t* p = raster.mutableRow(y);
        for (int x = 0; x < raster.width(); ++x, p += 3) {
            p[0] = widened(p[0], bits.blue);
            p[1] = widened(p[1], bits.green);
            p[2] = widened(p[2], bits.red);
        }
    }
}

// The picture the decoder reads from bytes in memory, which it reads in place.
Bitmap decodedBytes(const std::uint8_t* data, std::size_t size)
{
    return codecDecodeBmp(data, size, decoderLimitMiB());
}

// The picture the decoder reads from the open file on disk, by its descriptor, from the start.
Bitmap decodedFile(const ByteFile& file)
{
    if (::lseek(file.descriptor(), 0, SEEK_SET) != 0)
        throw IoError(IoError::codeFromErrno(errno));
    return codecDecodeBmpFile(file.descriptor(), decoderLimitMiB());
}

// The decoder's raster and its conversion take up to four bytes a pixel. Asked for before the
// decoder runs, and again when it fails, so that a picture memory cannot hold is told as such
// (naming what it was read for) rather than as not valid.
void requireDecoderMemory(const BmpHeader& header)
{
    static void* volatile probe;
    const std::uint64_t bytes = std::uint64_t(std::llabs(header.width)) * std::uint64_t(std::llabs(header.height)) * 4;
    probe = std::malloc(std::size_t(bytes));
    if (!probe && bytes > 0)
        throw OutOfMemory(RasterPurpose::current(), std::llabs(header.width), std::llabs(header.height));
    std::free(probe);
    probe = nullptr;
}

}  // namespace

Bitmap decodeBmpBytes(const std::string& bmp)
{
    return decodedBytes(reinterpret_cast<const std::uint8_t*>(bmp.data()), bmp.size());
}

std::int64_t BmpHeader::uncompressedEnd() const
{
    const bool plain = compression == PlainRgb || compression == Bitfields || compression == AlphaBitfields;
    const bool knownDepth = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
                            bitsPerPixel == 24 || bitsPerPixel == 32;
    if (!plain || !knownDepth || pixelOffset < FileHeaderSize + infoSize)
        return -1;
    // Rows are padded to whole 32-bit words.
    const std::int64_t rowBytes = (std::llabs(width) * bitsPerPixel + 31) / 32 * 4;
    return std::int64_t(pixelOffset) + rowBytes * std::llabs(height);
}

BmpHeader readBmpHeader(const std::string& path)
{
    ByteFile file;
    file.assign(path);
    return readBmpHeader(file);
}

BmpHeader readBmpHeader(ByteFile& file)
{
    file.reset();
    return checkHeader(file, file.size());
}

Bitmap readBmpPicture(const std::string& path)
{
    ByteFile file;
    file.assign(path);
    return readBmpPicture(file);
}

Bitmap readBmpPicture(ByteFile& file)
{
    file.reset();
    const std::int64_t fileSize = file.size();
    if (fileSize == 0)
        return Bitmap();
    const BmpHeader header = checkHeader(file, fileSize);
    const ChannelBits channels = header.bitsPerPixel == 16 ? sixteenBitChannels(file, header) : ChannelBits{};

    // The size was checked above against our raster limit, which sets the decoder's allocation
    // limit too; uncompressed pictures larger than a band go in bands, run-length encoded ones
    // past the decoder's pixel limit to our own decoder. The decoder reads the file
    // already opened and checked, by its descriptor, or the bytes in memory in place.
    Bitmap raster;
    if (needsOwnDecoder(header)) {
        raster = decodeRunLengths(file, header);
    } else if (needsBands(header)) {
        raster = readInBands(file, header, decodeBmpBytes);
    } else {
        requireDecoderMemory(header);
        try {
            if (file.inMemory()) {
                const std::span<const std::uint8_t> bytes = file.memoryBytes();
                raster = decodedBytes(bytes.data(), bytes.size());
            } else {
                raster = decodedFile(file);
            }
        } catch (const Error&) {
            requireDecoderMemory(header);
            throw;
        }
    }
    file.close();
    if (header.bitsPerPixel == 16)
        widenChannels(raster, channels);
    return raster;
}

Bitmap scalePicture(const Bitmap& picture, int width, int height)
{
    Bitmap::checkSize(width, height);
    if (width == picture.width() && height == picture.height())
        return picture;
    if (width == 0 || height == 0 || picture.empty())
        return Bitmap(width, height);
    return codecScale(picture, width, height);
}

}  // namespace korvelin
