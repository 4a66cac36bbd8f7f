#include "BenchFiles.h"

#include "app/window/Look.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <fstream>

namespace korvelin::window {

bool ToolWindow::show()
{
    applyLook(*qApp);
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

std::string writeFile(const QTemporaryDir& folder, const char* name, const std::string& bytes)
{
    const std::string path = folder.filePath(QString::fromLatin1(name)).toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

namespace {

void putLittleEndian(std::ofstream& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

// Written a row at a time as a 24-bit BMP file: a whole picture in memory would add its size
// to the peak the benchmarks measure.
std::string writeBlockPicture(const QTemporaryDir& folder, QSize size)
{
    const QString path = folder.filePath(QStringLiteral("mask.bmp"));
    std::ofstream out(path.toStdString(), std::ios::binary);
    const std::uint32_t stride = (std::uint32_t(size.width()) * 3 + 3) & ~3U;
    const std::uint32_t pixelBytes = stride * std::uint32_t(size.height());
    out << "BM";
    putLittleEndian(out, 54 + pixelBytes, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 54, 4);
    putLittleEndian(out, 40, 4);
    putLittleEndian(out, std::uint32_t(size.width()), 4);
    putLittleEndian(out, std::uint32_t(size.height()), 4);
    putLittleEndian(out, 1, 2);
    putLittleEndian(out, 24, 2);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, pixelBytes, 4);
    for (int i = 0; i < 4; ++i)
        putLittleEndian(out, i < 2 ? 2835 : 0, 4);  // 72 dpi; no palette
    std::string row(stride, '\0');
    // Rows bottom first; row y from the top holds blocks where it crosses one.
    for (int bottomUp = 0; bottomUp < size.height(); ++bottomUp) {
        const int y = size.height() - 1 - bottomUp;
        const bool blockRow = y >= 100 && (y - 100) % 200 < 40 && (y - 100) / 200 * 200 + 140 <= size.height();
        for (int x = 0; x < size.width(); ++x) {
            const bool black =
                blockRow && x >= 100 && (x - 100) % 200 < 40 && (x - 100) / 200 * 200 + 140 <= size.width();
            std::fill_n(row.begin() + 3 * x, 3, black ? '\0' : '\xFF');
        }
        out.write(row.data(), std::streamsize(row.size()));
    }
    return path.toStdString();
}

}  // namespace korvelin::window
