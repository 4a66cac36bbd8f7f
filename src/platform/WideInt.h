// A 128-bit integer for products of two 64-bit values, such as a step number times a span or two
// coordinate differences of up to 2^32 each. GCC and Clang provide it on 64-bit targets;
// __extension__ keeps -Wpedantic quiet about the type.
#pragma once

namespace korvelin {

__extension__ typedef __int128 WideInt;

}  // namespace korvelin
