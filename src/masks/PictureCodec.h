// The picture codec as the core uses it: Qt's BMP decoder and scaler, kept in a module of their
// own (masks/PictureCodecInterface.h) so that only a job with a picture loads Qt's libraries.
// The module is loaded on first use; a program that links the codec in names it with
// usePictureCodec before that.
#pragma once

#include "masks/PictureCodecInterface.h"
#include "platform/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvelin {

// The module's file, in the program's private folder (platform/ProgramFiles.h).
inline constexpr const char* PictureCodecModule = "plugins/picture-codec.so";

// Makes `codec` the one every later call uses, instead of loading the module.
void usePictureCodec(const KorvelinPictureCodec* codec);

// The BMP file held in `bytes`, decoded; the decoder may allocate up to `allocationLimitMiB`.
// Throws Error("Bitmap image is not valid") when it cannot be decoded, OutOfMemory (for the
// current RasterPurpose) when memory runs out, and Error naming the module and what to do when
// the module cannot be loaded.
Bitmap codecDecodeBmp(const std::uint8_t* bytes, std::size_t size, int allocationLimitMiB);
// The same for the open file `descriptor`, from where it stands; IoError when it cannot be read.
Bitmap codecDecodeBmpFile(int descriptor, int allocationLimitMiB);
// The picture resampled smoothly to width x height (both above 0; the picture not empty).
Bitmap codecScale(const Bitmap& picture, int width, int height);

}  // namespace korvelin
