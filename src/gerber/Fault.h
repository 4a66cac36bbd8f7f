// The limits that keep a hostile file from taking unbounded time or memory, and the fault the
// helpers of the reader raise; the reader adds the line and turns it into a GerberError.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace korvelin::gerber {

class Fault : public std::runtime_error {
public:
    explicit Fault(const std::string& what, int line = 0) : std::runtime_error(what), line_(line) {}
    int line() const { return line_; }  // 0: the line of the command being read

private:
    int line_;
};

// Clipper's time grows with the square of a region's local minima (a comb of teeth): this many
// points keep the worst region within seconds.
inline constexpr std::size_t MaxRegionPoints = 100'000;
inline constexpr std::size_t MaxLayerPoints = 10'000'000;   // all polygon points made, copies included
inline constexpr std::size_t MaxPendingPoints = 1'000'000;  // shapes are united in batches of this size
inline constexpr long long MaxRepeatCopies = 100'000;
inline constexpr int MaxMacroVariable = 9999;
inline constexpr std::size_t MaxMacroStatements = 10'000;
inline constexpr int MaxExpressionDepth = 64;
inline constexpr int MaxBlockDepth = 32;  // nested aperture blocks and step-and-repeat
inline constexpr double MaxCoordinate =
    1e13;  // copper units (1000 km): far beyond any board, far below Clipper's range
inline constexpr double MaxApertureSize = 1e10;  // copper units (1 km)

}  // namespace korvelin::gerber
