/*
 * Decodes BMP pictures and scales pictures through a table of C functions supplied by a codec.
 * Each public call fetches the table with pictureCodec(), hands the codec a RasterSink, and lets
 * take() turn the integer answer into a Bitmap or an exception. The codec asks the sink for its
 * raster during the call, so the pixels are written straight into the Bitmap that is returned.
 */
#include "masks/PictureCodec.h"

#include "platform/Errors.h"
#include "platform/ProgramFiles.h"

#include <atomic>
#include <dlfcn.h>
#include <exception>

namespace korvelin {

namespace {

std::atomic<const KorvelinPictureCodec*> linkedCodec{nullptr};

// The module, loaded once for the process; `failure` says why not when it could not be.
struct LoadedCodec {
    const KorvelinPictureCodec* codec = nullptr;
    std::string failure;
};

LoadedCodec loadModule()
{
    const std::string path = programFile(PictureCodecModule);
    const auto failed = [&](const std::string& why) {
        return LoadedCodec{nullptr,
                           "The picture decoder " + path + " cannot be loaded (" + why + "): reinstall korvelin"};
    };
    // Lazy binding, as for a linked library: binding all of Qt's symbols at once costs milliseconds.
    void* module = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module)
        return failed(::dlerror());
    using Entry = const KorvelinPictureCodec* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, KORVELIN_PICTURE_CODEC_ENTRY));
    if (!entry)
        return failed("it has no entry " + std::string(KORVELIN_PICTURE_CODEC_ENTRY));
    // The module stays open after this, because the table and the functions it points to lie
    // inside it.
    const KorvelinPictureCodec* codec = entry();
    // The version is compared before any function pointer is used, as another version may give the
    // fields another meaning.
    if (!codec || codec->version != KORVELIN_PICTURE_CODEC_VERSION)
        return failed("it is of another version than the program");
    return LoadedCodec{codec, {}};
}

const KorvelinPictureCodec& pictureCodec()
{
    if (const KorvelinPictureCodec* linked = linkedCodec.load())
        return *linked;
    // The static is initialised once, even when several threads arrive together. A failed load is
    // stored rather than thrown from the initialiser, which would make the next call try again;
    // later calls repeat the same message.
    static const LoadedCodec loaded = loadModule();
    if (!loaded.codec)
        throw Error(loaded.failure);
    return *loaded.codec;
}

// The sink the codec fills: a raster of ours, and what went wrong in making it.
struct RasterSink {
    // The context is this object's own address, so a RasterSink must stay where it was built until
    // the codec has returned.
    KorvelinPictureSink sink{this, giveRaster, 0, 0};
    Bitmap raster;
    std::exception_ptr failure;

    // No exception may cross the C interface. One raised while making the raster is kept in
    // `failure` and answered with 1; when the codec then reports a refusal, take() throws it again
    // on the C++ side.
    static int giveRaster(void* context, int width, int height, unsigned char** firstRow, std::size_t* stride)
    {
        RasterSink& self = *static_cast<RasterSink*>(context);
        try {
            self.raster = Bitmap(width, height);
            *stride = self.raster.stride();
            *firstRow = self.raster.empty() ? nullptr : self.raster.mutableData();
            return 0;
        } catch (...) {
            self.failure = std::current_exception();
            return 1;
        }
    }

    // The raster, or the failure the codec's answer tells.
    Bitmap take(int answer)
    {
        switch (answer) {
        case KORVELIN_PICTURE_OK:
            return std::move(raster);
        case KORVELIN_PICTURE_NO_MEMORY:
            throw OutOfMemory(RasterPurpose::current(), sink.width, sink.height);
        case KORVELIN_PICTURE_REFUSED:
            if (failure)
                std::rethrow_exception(failure);
            break;
        case KORVELIN_PICTURE_UNREADABLE:
            throw IoError(IoError::AccessDenied);
        default:
            break;
        }
        // Reached for an invalid picture, an answer outside the known codes, and a refusal with no
        // stored exception.
        throw Error("Bitmap image is not valid");
    }
};

}  // namespace

void usePictureCodec(const KorvelinPictureCodec* codec)
{
    linkedCodec.store(codec);
}

Bitmap codecDecodeBmp(const std::uint8_t* bytes, std::size_t size, int allocationLimitMiB)
{
    const KorvelinPictureCodec& codec = pictureCodec();
    RasterSink sink;
    return sink.take(codec.decodeBmpBytes(bytes, size, allocationLimitMiB, &sink.sink));
}

Bitmap codecDecodeBmpFile(int descriptor, int allocationLimitMiB)
{
    const KorvelinPictureCodec& codec = pictureCodec();
    RasterSink sink;
    return sink.take(codec.decodeBmpFile(descriptor, allocationLimitMiB, &sink.sink));
}

Bitmap codecScale(const Bitmap& picture, int width, int height)
{
    const KorvelinPictureCodec& codec = pictureCodec();
    RasterSink sink;
    return sink.take(
        codec.scale(picture.data(), picture.width(), picture.height(), picture.stride(), width, height, &sink.sink));
}

}  // namespace korvelin
