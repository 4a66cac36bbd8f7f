// Linked into a program that has Qt's image code anyway (the window, the tests): the picture
// codec is taken from the program itself instead of from the module.
#include "masks/PictureCodec.h"

namespace {

[[maybe_unused]] const bool Registered = (korvelin::usePictureCodec(korvelin_picture_codec()), true);

}  // namespace
