// One input through one reading path, the way the program drives it: the fuzz targets and the
// regression test both call these, so a saved reproducer replays exactly what the fuzzer ran.
// A refusal of the input (korvelin::Error) is an answer, not a finding, and is swallowed; any
// other exception, crash or sanitizer report is a defect.
#pragma once

#include <cstddef>
#include <cstdint>

namespace korvelin::fuzz {

// First byte: bit 0 switches arc mode on. The rest is the plot file: extents pass, drawing
// pass, then an output pass against a small mask raster.
void runHpgl(const std::uint8_t* data, std::size_t size);

// First byte: bit 0 loads a source first, bit 1 sets CheckBox4, bits 2-3 pick the hole shape.
// The rest is the drill file: a load, then a redraw in the next shape with edited diameters.
void runExcellon(const std::uint8_t* data, std::size_t size);

// The whole input is a Gerber layer: the content test, then the reader.
void runGerber(const std::uint8_t* data, std::size_t size);

// The whole input is the picture file: our header checks, decoding, and the bitmap mask at the
// scales 100, 50, 200 and 7.
void runBmp(const std::uint8_t* data, std::size_t size);

}  // namespace korvelin::fuzz
