// The picture codec: Qt's BMP decoder and smooth scaler behind the plain interface of
// masks/PictureCodecInterface.h. It holds no state of the program's own, so the module that
// carries it and the program that loads it share nothing but the byte buffers they pass.
#include "masks/PictureCodecInterface.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <new>

namespace {

// Hands a decoded or scaled image to the sink: each pixel's red, green and blue as stored, any
// alpha ignored.
int toSink(const QImage& image, KorvelinPictureSink* sink)
{
    sink->width = image.width();
    sink->height = image.height();
    const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QImage argb = direct ? image : image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull() && !image.isNull())
        return KORVELIN_PICTURE_NO_MEMORY;
    // Held here: QImage's accessors are calls into the library, too slow for the inner loop.
    const int width = argb.width();
    const int height = argb.height();
    unsigned char* first = nullptr;
    std::size_t stride = 0;
    if (sink->raster(sink->context, width, height, &first, &stride) != 0)
        return KORVELIN_PICTURE_REFUSED;
    for (int y = 0; y < height; ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        unsigned char* to = first + std::size_t(y) * stride;
        for (int x = 0; x < width; ++x, to += 3) {
            to[0] = std::uint8_t(qBlue(from[x]));
            to[1] = std::uint8_t(qGreen(from[x]));
            to[2] = std::uint8_t(qRed(from[x]));
        }
    }
    return KORVELIN_PICTURE_OK;
}

int decoded(QIODevice* device, int allocationLimitMiB, KorvelinPictureSink* sink)
{
    QImageReader::setAllocationLimit(allocationLimitMiB);
    QImageReader reader(device, "bmp");
    QImage image;
    if (!reader.read(&image))
        return KORVELIN_PICTURE_NOT_VALID;
    return toSink(image, sink);
}

// Nothing may be thrown across the C interface: an allocation that fails inside Qt is told as such.
template <typename Work>
int guarded(Work work)
{
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return KORVELIN_PICTURE_NO_MEMORY;
    } catch (...) {
        return KORVELIN_PICTURE_NOT_VALID;
    }
}

int decodeBmpBytes(const unsigned char* bytes, std::size_t size, int allocationLimitMiB, KorvelinPictureSink* sink)
{
    return guarded([&] {
        QByteArray held = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
        QBuffer buffer(&held);
        buffer.open(QIODevice::ReadOnly);
        return decoded(&buffer, allocationLimitMiB, sink);
    });
}

int decodeBmpFile(int descriptor, int allocationLimitMiB, KorvelinPictureSink* sink)
{
    return guarded([&] {
        QFile opened;
        if (!opened.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            return int(KORVELIN_PICTURE_UNREADABLE);
        return decoded(&opened, allocationLimitMiB, sink);
    });
}

int scale(const unsigned char* firstRow, int width, int height, std::size_t stride, int newWidth, int newHeight,
          KorvelinPictureSink* sink)
{
    return guarded([&] {
        sink->width = newWidth;
        sink->height = newHeight;
        // Qt reads the raster in place.
        const QImage source(firstRow, width, height, qsizetype(stride), QImage::Format_BGR888);
        const QImage scaled = source.scaled(newWidth, newHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (scaled.isNull())
            return int(KORVELIN_PICTURE_NO_MEMORY);
        return toSink(scaled, sink);
    });
}

constexpr KorvelinPictureCodec Codec{KORVELIN_PICTURE_CODEC_VERSION, decodeBmpBytes, decodeBmpFile, scale};

}  // namespace

extern "C" __attribute__((visibility("default"))) const KorvelinPictureCodec* korvelin_picture_codec(void)
{
    return &Codec;
}
