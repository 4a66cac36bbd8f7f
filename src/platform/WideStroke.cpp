#include "platform/WideStroke.h"

#include "platform/Canvas.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace korvelin {

namespace {

// Columns from..to of row dy, relative to a pen position.
struct RowRun {
    int dy = 0;
    int from = 0;
    int to = 0;
};

// The round footprint of a pen as row runs, and what a stroke adds from one position to the next.
// A one-unit stroke from (x, y) to (x + 1, y) covers, in row y + dy, the columns
// x - half[dy + reach] to x + 1 + half[dy + reach]. steps[(sy + 1) * 3 + sx + 1] holds the pixels
// such a stroke covers that the same stroke one position back, at (x - sx, y - sy), does not.
struct RoundSpans {
    int reach = 0;
    std::vector<int> half;
    std::array<std::vector<RowRun>, 9> steps;
};

// The parts of run [a, b] outside run [c, d] (c > d for no run) in row dy.
void appendDifference(std::vector<RowRun>& out, int dy, int a, int b, int c, int d)
{
    if (c > d || d < a || b < c) {
        out.push_back({dy, a, b});
        return;
    }
    if (a < c)
        out.push_back({dy, a, c - 1});
    if (d < b)
        out.push_back({dy, d + 1, b});
}

RoundSpans spansOf(const std::vector<Point>& footprint)
{
    RoundSpans spans;
    for (const Point& p : footprint)
        spans.reach = std::max(spans.reach, p.y);
    const int reach = spans.reach;
    spans.half.assign(std::size_t(2 * reach + 1), 0);
    for (const Point& p : footprint) {
        int& half = spans.half[std::size_t(p.y + reach)];
        half = std::max(half, p.x);
    }
    for (int sy = -1; sy <= 1; ++sy)
        for (int sx = -1; sx <= 1; ++sx) {
            std::vector<RowRun>& added = spans.steps[std::size_t((sy + 1) * 3 + sx + 1)];
            for (int dy = -reach; dy <= reach; ++dy) {
                const int h = spans.half[std::size_t(dy + reach)];
                const int before = dy + sy;  // the same row, counted from the previous position
                if (before < -reach || before > reach) {
                    appendDifference(added, dy, -h, 1 + h, 1, 0);
                    continue;
                }
                const int hb = spans.half[std::size_t(before + reach)];
                appendDifference(added, dy, -h, 1 + h, -sx - hb, -sx + 1 + hb);
            }
        }
    return spans;
}

const RoundSpans& roundSpans(int width)
{
    // A stroke asks for the same width at every position: the last one is kept at hand.
    thread_local int lastWidth = -1;
    thread_local const RoundSpans* last = nullptr;
    if (width == lastWidth)
        return *last;
    const std::vector<Point>& footprint = Canvas::roundFootprint(width);
    static std::mutex guard;
    static std::map<int, RoundSpans> cache;
    std::lock_guard lock(guard);
    auto found = cache.find(width);
    if (found == cache.end())
        found = cache.emplace(width, spansOf(footprint)).first;
    lastWidth = width;
    last = &found->second;
    return *last;
}

// Four bytes of a colour written at a byte offset from the pen's first byte. Byte k of a row
// belongs to the colour's byte k % 3 (blue, green, red); `phase` is that of the first byte.
struct WordStore {
    long long offset = 0;
    int phase = 0;
};

// The four bytes from each phase on: blue green red blue, green red blue green, red blue green red.
std::array<std::uint32_t, 3> colourWords(Color color)
{
    const std::uint8_t bytes[3] = {blueOf(color), greenOf(color), redOf(color)};
    std::array<std::uint32_t, 3> words{};
    for (int phase = 0; phase < 3; ++phase) {
        std::uint8_t word[4];
        for (int i = 0; i < 4; ++i)
            word[i] = bytes[(phase + i) % 3];
        std::memcpy(&words[std::size_t(phase)], word, 4);
    }
    return words;
}

// The word stores that paint run [from, to] of row dy, where the stroke covers columns -h to
// 1 + h. A run shorter than a word is widened by one byte into a pixel the stroke covers anyway
// (the stroke's run is 2 pixels or more); a longer one ends with a word overlapping the one
// before it.
void appendWords(std::vector<WordStore>& out, const RowRun& run, int h, long long stride)
{
    long long from = 3LL * run.from;
    long long end = 3LL * run.to + 3;
    if (end - from < 4) {
        if (from - 1 >= -3LL * h)
            --from;
        else
            ++end;
    }
    const long long rowOffset = run.dy * stride;
    auto store = [&](long long at) { out.push_back({rowOffset + at, int(((at % 3) + 3) % 3)}); };
    long long at = from;
    for (; at + 4 <= end; at += 4)
        store(at);
    if (at < end)
        store(end - 4);
}

// What the last sweep painted, the raster's generation right after it, and the word stores of a
// step from it, laid out for that raster's rows and colour.
struct Sweep {
    const Bitmap* raster = nullptr;
    std::uint64_t generation = 0;
    Color color = 0;
    int width = 0;
    long long x1 = 0;
    long long x2 = 0;
    long long y = 0;

    const RoundSpans* laidOutSpans = nullptr;
    long long laidOutStride = -1;
    std::array<std::vector<WordStore>, 9> steps;
    Color wordsColor = 0;
    std::array<std::uint32_t, 3> words = colourWords(0);

    void layOut(const RoundSpans& spans, long long stride, Color c)
    {
        if (wordsColor != c) {
            words = colourWords(c);
            wordsColor = c;
        }
        if (laidOutSpans == &spans && laidOutStride == stride)
            return;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            steps[i].clear();
            for (const RowRun& run : spans.steps[i])
                appendWords(steps[i], run, spans.half[std::size_t(run.dy + spans.reach)], stride);
        }
        laidOutSpans = &spans;
        laidOutStride = stride;
    }
};

void paintRun(std::uint8_t* p, long long count, Color color)
{
    const std::uint8_t b = blueOf(color);
    const std::uint8_t g = greenOf(color);
    const std::uint8_t r = redOf(color);
    for (; count > 0; --count, p += 3) {
        p[0] = b;
        p[1] = g;
        p[2] = r;
    }
}

// Paints what a one-unit step from the previous sweep to (x, y) adds, clipped to the raster.
void paintStep(Bitmap& raster, Sweep& sweep, const RoundSpans& spans, int step, long long x, long long y, Color color)
{
    const std::vector<RowRun>& runs = spans.steps[std::size_t(step)];
    if (runs.empty())
        return;
    const long long rows = raster.height();
    const long long lastColumn = raster.width() - 1LL;
    const long long stride = static_cast<long long>(raster.stride());
    const int reach = spans.reach;
    if (y - reach >= 0 && y + reach < rows && x - reach >= 0 && x + 1 + reach <= lastColumn) {
        // The stroke lies wholly inside: no run needs clipping, and whole words can be written.
        sweep.layOut(spans, stride, color);
        std::uint8_t* origin = raster.mutableData() + y * stride + 3 * x;
        for (const WordStore& store : sweep.steps[std::size_t(step)])
            std::memcpy(origin + store.offset, &sweep.words[std::size_t(store.phase)], 4);
        return;
    }
    std::uint8_t* pixels = nullptr;  // taken only when something is painted
    for (const RowRun& run : runs) {
        const long long row = y + run.dy;
        const long long from = std::max(0LL, x + run.from);
        const long long to = std::min(lastColumn, x + run.to);
        if (row < 0 || row >= rows || from > to)
            continue;
        if (!pixels)
            pixels = raster.mutableData();
        paintRun(pixels + row * stride + 3 * from, to - from + 1, color);
    }
}

// Paints every row of the footprint swept from x1 to x2 along row y: one run a row, since every
// row of the round footprint is a run centred on the pen.
void paintSweep(Bitmap& raster, const RoundSpans& spans, long long x1, long long x2, long long y, Color color)
{
    const long long lastColumn = raster.width() - 1LL;
    const long long stride = static_cast<long long>(raster.stride());
    const long long firstRow = std::max(0LL, y - spans.reach);
    const long long lastRow = std::min(raster.height() - 1LL, y + spans.reach);
    std::uint8_t* pixels = nullptr;
    for (long long row = firstRow; row <= lastRow; ++row) {
        const int half = spans.half[std::size_t(row - y + spans.reach)];
        const long long from = std::max(0LL, x1 - half);
        const long long to = std::min(lastColumn, x2 + half);
        if (from > to)
            continue;
        if (!pixels)
            pixels = raster.mutableData();
        paintRun(pixels + row * stride + 3 * from, to - from + 1, color);
    }
}

}  // namespace

// A stroke plots one position after the other, each a one-unit sweep overlapping the one before.
// When nothing has been written to the raster since the previous sweep of the same colour and
// width, the pixels that sweep painted are still there, and only the pixels the new one adds are
// painted: a few a row instead of whole runs.
void sweepWidePen(Bitmap& raster, Color color, long long x1, long long x2, long long y, int width)
{
    thread_local Sweep previous;
    const RoundSpans& spans = roundSpans(width);
    const long long sx = x1 - previous.x1;
    const long long sy = y - previous.y;
    const bool neighbour = previous.raster == &raster && previous.color == color && previous.width == width &&
                           x2 - x1 == 1 && previous.x2 - previous.x1 == 1 && sx >= -1 && sx <= 1 && sy >= -1 &&
                           sy <= 1 && previous.generation == raster.generation();
    if (neighbour)
        paintStep(raster, previous, spans, int((sy + 1) * 3 + sx + 1), x1, y, color);
    else
        paintSweep(raster, spans, x1, x2, y, color);
    previous.raster = &raster;
    previous.generation = raster.generation();
    previous.color = color;
    previous.width = width;
    previous.x1 = x1;
    previous.x2 = x2;
    previous.y = y;
}

void sweepWidePen(BitRaster& bits, bool on, long long x1, long long x2, long long y, int width)
{
    const RoundSpans& spans = roundSpans(width);
    const long long firstRow = std::max(0LL, y - spans.reach);
    const long long lastRow = std::min(bits.height() - 1LL, y + spans.reach);
    const long long lastColumn = bits.width() - 1LL;
    const auto perRow = static_cast<long long>(bits.wordsPerRow());
    std::uint64_t* words = nullptr;  // taken only when something is painted
    for (long long row = firstRow; row <= lastRow; ++row) {
        const int half = spans.half[std::size_t(row - y + spans.reach)];
        const long long from = std::max(0LL, x1 - half);
        const long long to = std::min(lastColumn, x2 + half);
        if (from > to || (!on && bits.isClear()))
            continue;
        if (!words)
            words = bits.mutableWords();
        BitRaster::paintRunIn(words + row * perRow, from, to, on);
    }
}

bool sweepWidePen(IndexRaster& index, Color color, long long x1, long long x2, long long y, int width)
{
    if (!index.indexOf(color))
        return false;
    const RoundSpans& spans = roundSpans(width);
    for (long long row = y - spans.reach; row <= y + spans.reach; ++row) {
        const int half = spans.half[std::size_t(row - y + spans.reach)];
        index.paintRun(row, x1 - half, x2 + half, color);  // clipped there
    }
    return true;
}

}  // namespace korvelin
