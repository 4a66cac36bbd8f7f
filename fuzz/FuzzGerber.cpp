// libFuzzer entry for the Gerber path; the path itself lives in FuzzPaths.cpp.
#include "FuzzPaths.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    korvelin::fuzz::runGerber(data, size);
    return 0;
}
