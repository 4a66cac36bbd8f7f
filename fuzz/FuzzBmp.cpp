// libFuzzer entry for the bmp path; the path itself lives in FuzzPaths.cpp.
#include "FuzzPaths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    korvelin::fuzz::runBmp(data, size);
    return 0;
}
