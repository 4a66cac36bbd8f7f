#include "platform/BmpFile.h"

#include "platform/Errors.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace korvelin {

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

void saveBmp(const Bitmap& raster, const std::string& path)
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

    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file)
        throw IoError(IoError::codeFromErrno(errno));
    bool ok = std::fwrite(header.data(), 1, header.size(), file.get()) == header.size();
    std::vector<std::uint8_t> row(rowBytes, 0);
    for (int r = raster.height() - 1; ok && r >= 0; --r) {
        std::copy(raster.row(r), raster.row(r) + raster.stride(), row.begin());
        ok = std::fwrite(row.data(), 1, row.size(), file.get()) == row.size();
    }
    if (!ok || std::fflush(file.get()) != 0)
        throw IoError(IoError::codeFromErrno(errno));
}

}  // namespace korvelin
