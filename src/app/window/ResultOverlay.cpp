#include "app/window/ResultOverlay.h"

#include "platform/WideInt.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace korvelin::window {

namespace {

// Steps one segment as the output pass does: one position per unit along the longer axis, the
// shorter one at i x span / longer span rounded with halves up. Colours the positions that lie
// on the picture, switching colour at each change of the output pen.
class SegmentPainter {
public:
    explicit SegmentPainter(ResultPicture& picture) : picture_(picture) {}

    void paint(const SteppedSegment& segment)
    {
        const Point from = segment.from;
        const Point to = segment.to;
        const std::int64_t spanX = std::llabs(std::int64_t(to.x) - from.x);
        const std::int64_t spanY = std::llabs(std::int64_t(to.y) - from.y);
        const bool alongX = spanX >= spanY;
        const std::int64_t spanMajor = alongX ? spanX : spanY;
        const std::int64_t spanMinor = alongX ? spanY : spanX;
        const int signX = to.x < from.x ? -1 : 1;
        const int signY = to.y < from.y ? -1 : 1;
        const auto positionAt = [&](std::int64_t i) {
            // i x span needs more than 64 bits at the extremes.
            const std::int64_t minor =
                spanMajor == 0 ? 0 : std::int64_t((static_cast<WideInt>(10) * i * spanMinor / spanMajor + 5) / 10);
            return alongX ? std::pair<std::int64_t, std::int64_t>{from.x + signX * i, from.y + signY * minor}
                          : std::pair<std::int64_t, std::int64_t>{from.x + signX * minor, from.y + signY * i};
        };
        const auto indexOf = [&](Point at) {
            return alongX ? std::llabs(std::int64_t(at.x) - from.x) : std::llabs(std::int64_t(at.y) - from.y);
        };

        // Only the steps whose longer-axis coordinate lies on the picture can colour anything.
        const std::int64_t start = alongX ? from.x : from.y;
        const std::int64_t size = alongX ? picture_.size().width() : picture_.size().height();
        const int sign = alongX ? signX : signY;
        const auto toIndex = [&](std::int64_t coordinate) { return (coordinate - start) * sign; };
        // Plotter y runs over the rows bottom to top: both axes cover 0 .. size - 1.
        const std::int64_t first = std::max<std::int64_t>(0, std::min(toIndex(0), toIndex(size - 1)));
        const std::int64_t last = std::min<std::int64_t>(spanMajor, std::max(toIndex(0), toIndex(size - 1)));

        // The output draws to the position where it lifts the pen and from the one where it
        // lowers it: only the positions between lie under a lifted pen.
        bool lifted = segment.startsLifted;
        std::size_t next = 0;
        for (std::int64_t i = first; i <= last; ++i) {
            bool liftsHere = false;
            while (next < segment.changes.size() && indexOf(segment.changes[next].at) <= i) {
                lifted = segment.changes[next].lifted;
                liftsHere = lifted && indexOf(segment.changes[next].at) == i;
                ++next;
            }
            const auto [x, y] = positionAt(i);
            put(x, y, lifted && !liftsHere);
        }
    }

private:
    ResultPicture& picture_;

    void put(std::int64_t x, std::int64_t y, bool lifted)
    {
        const std::int64_t row = picture_.size().height() - y - 1;
        if (x < 0 || x >= picture_.size().width() || row < 0 || row >= picture_.size().height())
            return;
        picture_.put(int(x), int(row), lifted);
    }
};

}  // namespace

ResultPicture resultOverlay(const LiftRecorder& lifts, QSize drawing, QRgb drawn, QRgb lifted)
{
    if (drawing.isEmpty())
        return {};
    ResultPicture picture(drawing, drawn, lifted);
    SegmentPainter painter(picture);
    for (const SteppedSegment& segment : lifts.segments())
        painter.paint(segment);
    return picture;
}

}  // namespace korvelin::window
