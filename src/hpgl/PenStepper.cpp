// The pen stepper and plotter of HpglEngine: Pohyb steps the pen one plotter unit at a time
// along a segment and plots every position; in output mode each pen-down position is first
// tested against the work raster, and the pen changes are written where the path enters or
// leaves the mask.
//
// A thin pen (the common case) plots each position as one pixel, so a segment is clipped to the
// raster once and the positions inside are stepped through a byte offset into the rows: no
// per-pixel bounds check, call or division. Wide pens step position by position.
#include "hpgl/HpglEngine.h"
#include "hpgl/LiftRecorder.h"

#include "hpgl/MinorStepper.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string>

namespace korvelin {

namespace {

// Where step i of a segment puts the pen: major = majorStart + signMajor x i,
// minor = minorStart + signMinor x c(i), both counted from the segment's start.
struct SegmentAxes {
    std::int64_t majorStart;
    std::int64_t minorStart;
    std::int64_t majorSpan;
    std::int64_t minorSpan;
    std::int64_t signMajor;
    std::int64_t signMinor;
};

// The steps i with low <= start + sign x i <= high.
StepRun stepsWithin(std::int64_t start, std::int64_t sign, std::int64_t low, std::int64_t high)
{
    return sign > 0 ? StepRun{low - start, high - start} : StepRun{start - high, start - low};
}

StepRun intersect(StepRun a, StepRun b)
{
    return {std::max(a.first, b.first), std::min(a.last, b.last)};
}

// The steps whose pixel lies in columns 0..width-1 and plotter rows 0..height-1.
StepRun stepsInside(const SegmentAxes& a, std::int64_t majorEnd, std::int64_t minorEnd)
{
    StepRun run = intersect({1, a.majorSpan}, stepsWithin(a.majorStart, a.signMajor, 0, majorEnd - 1));
    // The minor coordinate only grows along the segment, so its steps inside form one run too.
    const StepRun covered = intersect({0, a.minorSpan}, stepsWithin(a.minorStart, a.signMinor, 0, minorEnd - 1));
    if (covered.first > covered.last)
        return {1, 0};
    const std::int64_t first = MinorStepper::firstStepReaching(a.majorSpan, a.minorSpan, covered.first);
    const std::int64_t last = covered.last == a.minorSpan
                                  ? a.majorSpan
                                  : MinorStepper::firstStepReaching(a.majorSpan, a.minorSpan, covered.last + 1) - 1;
    return intersect(run, {first, last});
}

// The minor axis of the current segment, positioned at step i.
MinorStepper stepperAt(const WorkState& s, MajorAxis axis, std::int64_t i)
{
    return axis == MajorAxis::X ? MinorStepper(s.SpanX, s.SpanY, i) : MinorStepper(s.SpanY, s.SpanX, i);
}

}  // namespace

void HpglEngine::Pohyb()
{
    s.SignX = s.TargetX < s.PenX ? -1 : 1;
    s.SignY = s.TargetY < s.PenY ? -1 : 1;
    s.SpanX = std::abs(static_cast<std::int64_t>(s.PenX) - s.TargetX);
    s.SpanY = std::abs(static_cast<std::int64_t>(s.PenY) - s.TargetY);
    if (!s.PenDown) {
        // A pen-up move plots nothing and tests nothing: the pen goes straight to the target.
        s.PenX = s.TargetX;
        s.PenY = s.TargetY;
        return;
    }
    const SegmentNote note(s.OutputMode ? s.Recorder : nullptr, Point{s.PenX, s.PenY}, Point{s.TargetX, s.TargetY});
    if (s.SpanX < s.SpanY)
        Krokujy();
    else if (s.SpanX + s.SpanY != 0)
        Krokujx();
}

void HpglEngine::Krokujx()
{
    stepSegment(MajorAxis::X);
}

void HpglEngine::Krokujy()
{
    stepSegment(MajorAxis::Y);
}

void HpglEngine::stepSegment(MajorAxis axis)
{
    const bool alongX = axis == MajorAxis::X;
    std::int64_t& covered = alongX ? s.CoveredY : s.CoveredX;
    const std::int64_t span = alongX ? s.SpanX : s.SpanY;
    covered = 0;
    if (span <= 0)
        return;
    if (onePixelPerPosition()) {
        stepThrough(axis, stepsInsideRaster(axis), span, &HpglEngine::plotRasterRun);
        return;
    }

    // A wide pen paints around its position: the steps whose major coordinate comes within the
    // pen's reach of a raster are plotted one by one; outside them nothing is drawn and every
    // mask test is clear, so those runs are passed over in one move.
    const std::int64_t start = alongX ? s.PenX : s.PenY;
    const std::int32_t signMajor = alongX ? s.SignX : s.SignY;
    const int reach = s.DrawTarget ? std::max(1, s.DrawTarget->canvas().pen.width) : 1;
    std::int64_t low = 0;
    std::int64_t high = 0;  // exclusive
    if (alongX) {
        high = s.DrawTarget ? s.DrawTarget->picture().width() : 0;
        if (s.OutputMode)
            high = std::max<std::int64_t>(high, img.Image3.picture().width());
    } else {
        high = s.DrawTarget ? s.DrawTarget->height() : 0;
        if (s.OutputMode) {
            low = std::min<std::int64_t>(0, img.Image1.height() - img.Image3.picture().height());
            high = std::max<std::int64_t>(high, img.Image1.height());
        }
    }
    const StepRun near = intersect({1, span}, stepsWithin(start, signMajor, low - reach, high + reach - 1));
    stepThrough(axis, near, span, &HpglEngine::stepEachPosition);
}

void HpglEngine::stepThrough(MajorAxis axis, StepRun run, std::int64_t span,
                             void (HpglEngine::*plot)(MajorAxis, StepRun))
{
    if (run.first > run.last) {
        skipOutsideRun(axis, 1, span);
        return;
    }
    skipOutsideRun(axis, 1, run.first - 1);
    (this->*plot)(axis, run);
    skipOutsideRun(axis, run.last + 1, span);
}

bool HpglEngine::onePixelPerPosition() const
{
    const Bitmap& work = img.Image3.picture();
    LayerImage* target = s.DrawTarget;
    if (target == nullptr) {
        // Nothing is drawn: a pass that writes no output has nothing to do at any position, and
        // the output's mask test reads the work raster, which stands where the drawing would.
        return !s.OutputMode || (s.Mnemonic != "PD" && work.height() == img.Image1.height());
    }
    // A layer held in bits is drawn position by position, through its canvas.
    if (target->canvas().pen.width > 1 || target->height() != target->picture().height() || target->heldInBits())
        return false;
    if (!s.OutputMode)
        return true;
    // The mask test must read the very pixel that is drawn; a PD's own plotting writes no change.
    return target == &img.Image1 && s.Mnemonic != "PD" && work.width() == target->picture().width() &&
           work.height() == target->picture().height();
}

const Bitmap* HpglEngine::rasterOfRun() const
{
    if (s.DrawTarget != nullptr)
        return &s.DrawTarget->picture();
    return s.OutputMode ? &img.Image3.picture() : nullptr;
}

StepRun HpglEngine::stepsInsideRaster(MajorAxis axis) const
{
    const bool alongX = axis == MajorAxis::X;
    const Bitmap* run = rasterOfRun();
    if (run == nullptr)
        return {1, 0};
    // The pen stands at the segment's start.
    const Bitmap& raster = *run;
    const SegmentAxes axes{alongX ? s.PenX : s.PenY,   alongX ? s.PenY : s.PenX,   alongX ? s.SpanX : s.SpanY,
                           alongX ? s.SpanY : s.SpanX, alongX ? s.SignX : s.SignY, alongX ? s.SignY : s.SignX};
    return alongX ? stepsInside(axes, raster.width(), raster.height())
                  : stepsInside(axes, raster.height(), raster.width());
}

void HpglEngine::stepEachPosition(MajorAxis axis, StepRun run)
{
    const bool alongX = axis == MajorAxis::X;
    std::int64_t& covered = alongX ? s.CoveredY : s.CoveredX;
    std::int64_t& indexMajor = alongX ? s.StepIndexX : s.StepIndexY;
    std::int64_t& indexMinor = alongX ? s.StepIndexY : s.StepIndexX;
    MinorStepper minor = stepperAt(s, axis, run.first - 1);
    for (std::int64_t i = run.first; i <= run.last; ++i) {
        const bool moves = minor.next();
        indexMajor = i;
        indexMinor = moves;
        covered = minor.covered();
        if (alongX) {
            s.StepX = s.SignX;
            s.StepY = moves ? s.SignY : 0;
        } else {
            s.StepY = s.SignY;
            s.StepX = moves ? s.SignX : 0;
        }
        Vystup();
    }
}

// The index bytes of a drawing held at one byte a pixel, made for writing, and the index of the
// pen's colour; null when the drawing is held in colour (or has just left its index, its
// palette full).
std::uint8_t* HpglEngine::drawTargetIndices(std::uint8_t& ink)
{
    LayerImage& target = *s.DrawTarget;
    if (!target.heldInIndex())
        return nullptr;
    IndexRaster& index = *target.canvas().indexTarget();
    const std::optional<std::uint8_t> found = index.indexOf(s.PenColor);
    if (!found) {
        target.leaveIndex();
        return nullptr;
    }
    ink = *found;
    return index.mutableData();
}

// Every position of the run lies inside the raster (stepsInsideRaster). The pen stands at the
// step before the run; a byte offset follows it through the rows of the drawing and, in output
// mode, of the work raster, which has the same size. Without a drawing only the mask is tested.
void HpglEngine::plotRasterRun(MajorAxis axis, StepRun run)
{
    const bool alongX = axis == MajorAxis::X;
    std::int32_t& penMajor = alongX ? s.PenX : s.PenY;
    std::int32_t& penMinor = alongX ? s.PenY : s.PenX;
    std::int64_t& covered = alongX ? s.CoveredY : s.CoveredX;
    const std::int64_t signMajor = alongX ? s.SignX : s.SignY;
    const std::int64_t signMinor = alongX ? s.SignY : s.SignX;
    const std::int64_t majorAtZero = penMajor - signMajor * (run.first - 1);
    const std::int64_t minorAtZero = penMinor - signMinor * covered;
    MinorStepper minor = stepperAt(s, axis, run.first - 1);

    const Bitmap& raster = *rasterOfRun();
    std::uint8_t* pixels = nullptr;
    // Or the drawing held at a byte a pixel: its index follows the byte offset at a third of it.
    std::uint8_t* indices = nullptr;
    std::uint8_t ink = 0;
    if (s.DrawTarget != nullptr) {
        s.DrawTarget->canvas().pen.color = s.PenColor;
        indices = drawTargetIndices(ink);
        if (indices == nullptr)
            pixels = s.DrawTarget->picture().mutableData();
    }
    const std::int64_t stride = std::int64_t(raster.stride());
    // Plotter Y grows upwards, rows downwards.
    const std::int64_t stepX = 3 * std::int64_t(s.SignX);
    const std::int64_t stepY = -stride * s.SignY;
    const std::int64_t majorStep = alongX ? stepX : stepY;
    const std::int64_t minorStep = alongX ? stepY : stepX;
    std::int64_t offset = (std::int64_t(raster.height()) - 1 - s.PenY) * stride + 3 * std::int64_t(s.PenX);
    const std::uint8_t blue = blueOf(s.PenColor);
    const std::uint8_t green = greenOf(s.PenColor);
    const std::uint8_t red = redOf(s.PenColor);

    // The work raster, read after the drawing has its own bytes; a white one holding no bytes
    // has no mask pixel and is not read at all.
    const Bitmap& work = img.Image3.picture();
    const std::uint8_t* const mask = s.OutputMode && !work.isUntouchedWhite() ? work.data() : nullptr;
    // Or the work raster at one bit per pixel, followed by a bit index as the bytes are.
    const std::uint64_t* const maskBits = s.OutputMode && img.WorkMaskInBits ? img.WorkMask.words() : nullptr;
    const std::int64_t pitch = std::int64_t(img.WorkMask.wordsPerRow()) * 64;
    const std::int64_t majorBit = alongX ? s.SignX : -pitch * s.SignY;
    const std::int64_t minorBit = alongX ? -pitch * s.SignY : s.SignX;
    std::int64_t bit = (std::int64_t(raster.height()) - 1 - s.PenY) * pitch + s.PenX;
    bool outputDown = s.OutputPenDown;
    bool clear = true;
    std::int64_t lastChange = 0;
    bool moves = false;
    // The pen changes where the path enters or leaves the mask.
    auto change = [&](std::int64_t i) {
        penMajor = std::int32_t(majorAtZero + signMajor * i);
        penMinor = std::int32_t(minorAtZero + signMinor * minor.covered());
        writePenChange(clear);
        outputDown = clear;
        lastChange = i;
    };
    // Locals only in the loops: a byte store may alias any field of the state.
    std::int64_t i = run.first;
    const std::int64_t last = run.last;
    // Steps through the run, testing each position with clearHere(moves) after the byte
    // offset has moved to it.
    const auto maskedRun = [&](auto clearHere) {
        for (; i <= last; ++i) {
            offset += majorStep;
            moves = minor.next();
            offset += moves ? minorStep : 0;
            clear = clearHere(moves);
            if (clear != outputDown)
                change(i);
            if (pixels != nullptr) {
                pixels[offset] = blue;
                pixels[offset + 1] = green;
                pixels[offset + 2] = red;
            } else if (indices != nullptr) {
                indices[offset / 3] = ink;
            }
        }
    };
    if (mask == nullptr && maskBits == nullptr) {
        // Every position is clear: an output pen that is up goes down at the first one.
        if (s.OutputMode && !outputDown) {
            offset += majorStep;
            moves = minor.next();
            offset += moves ? minorStep : 0;
            change(i);
            if (pixels != nullptr) {
                pixels[offset] = blue;
                pixels[offset + 1] = green;
                pixels[offset + 2] = red;
            } else if (indices != nullptr) {
                indices[offset / 3] = ink;
            }
            ++i;
        }
        if (pixels == nullptr && indices == nullptr && i <= last) {
            // Nothing to draw and nothing to test: the pen goes to the run's last step at once.
            minor = stepperAt(s, axis, last - 1);
            moves = minor.next();
            i = last + 1;
        }
        for (; i <= last && pixels != nullptr; ++i) {
            offset += majorStep;
            moves = minor.next();
            offset += moves ? minorStep : 0;
            pixels[offset] = blue;
            pixels[offset + 1] = green;
            pixels[offset + 2] = red;
        }
        for (; i <= last; ++i) {
            offset += majorStep;
            moves = minor.next();
            offset += moves ? minorStep : 0;
            indices[offset / 3] = ink;
        }
    } else if (maskBits != nullptr) {
        maskedRun([&](bool movesHere) {
            bit += majorBit + (movesHere ? minorBit : 0);
            return !BitRaster::test(maskBits, bit);
        });
    } else {
        maskedRun([&](bool) { return mask[offset + 2] >= 250; });
    }

    penMajor = std::int32_t(majorAtZero + signMajor * run.last);
    penMinor = std::int32_t(minorAtZero + signMinor * minor.covered());
    covered = minor.covered();
    (alongX ? s.StepIndexX : s.StepIndexY) = run.last;
    (alongX ? s.StepIndexY : s.StepIndexX) = moves;
    s.StepX = std::int32_t(alongX ? s.SignX : (moves ? s.SignX : 0));
    s.StepY = std::int32_t(alongX ? (moves ? s.SignY : 0) : s.SignY);
    if (s.OutputMode) {
        s.PixelClear = clear;
        s.Transition = std::uint8_t(lastChange == run.last ? (clear ? 2 : 1) : 0);
        s.OutputPenDown = outputDown;
    }
}

void HpglEngine::skipOutsideRun(MajorAxis axis, std::int64_t first, std::int64_t last)
{
    const bool alongX = axis == MajorAxis::X;
    if (first > last)
        return;
    std::int64_t& covered = alongX ? s.CoveredY : s.CoveredX;
    std::int32_t& major = alongX ? s.PenX : s.PenY;
    std::int32_t& minor = alongX ? s.PenY : s.PenX;
    const std::int32_t signMajor = alongX ? s.SignX : s.SignY;
    const std::int32_t signMinor = alongX ? s.SignY : s.SignX;
    const std::int64_t minorStart = minor - static_cast<std::int64_t>(signMinor) * covered;
    const std::int64_t majorBefore = major;

    if (s.OutputMode && s.PenDown) {
        // The first position of the run is clear: an output pen that is up goes down there.
        major = std::int32_t(majorBefore + signMajor);
        minor = std::int32_t(minorStart + signMinor * stepperAt(s, axis, first).covered());
        s.PixelClear = true;
        s.Transition = s.OutputPenDown ? 0 : 2;
        if (s.Transition == 2)
            writePenChange(true);
        s.OutputPenDown = true;
    }
    covered = stepperAt(s, axis, last).covered();
    major = std::int32_t(majorBefore + signMajor * (last - first + 1));
    minor = std::int32_t(minorStart + signMinor * covered);
}

void HpglEngine::Vystup()
{
    s.PenX += s.StepX;
    s.PenY += s.StepY;
    Plotting();
}

void HpglEngine::Plotting()
{
    if (!s.PenDown)
        return;  // a pen-up position only moves the canvas's current position
    if (s.OutputMode)
        plotMaskHalf();
    plotDrawHalf();
}

void HpglEngine::plotMaskHalf()
{
    const std::int64_t row = static_cast<std::int64_t>(img.Image1.height()) - s.PenY - 1;
    const Bitmap& work = img.Image3.picture();
    // A position outside the work raster counts as clear, and so does every pixel of a white one.
    bool clear = true;
    if (img.WorkMaskInBits)
        clear = !img.WorkMask.at(s.PenX, row);
    else if (row >= 0 && row < work.height() && s.PenX >= 0 && s.PenX < work.width() && !work.isUntouchedWhite())
        clear = work.row(int(row))[3 * std::size_t(s.PenX) + 2] >= 250;
    s.PixelClear = clear;
    s.Transition = std::uint8_t((s.OutputPenDown != s.PixelClear) * (s.PixelClear + 1));
    if (s.Mnemonic == "PD")
        s.Transition = 0;
    if (s.Transition != 0)
        writePenChange(s.Transition == 2);
    s.OutputPenDown = s.PixelClear;
}

// "PA x,y;PD;" or "PA x,y;PU;" at the pen's position.
void HpglEngine::writePenChange(bool down)
{
    // Formatted in place: a masked board writes tens of thousands of these lines.
    // Each number takes at most 11 characters; the bounds leave room for what follows it.
    std::array<char, 48> line{'P', 'A', ' '};
    char* at = std::to_chars(line.data() + 3, line.data() + 20, s.PenX).ptr;
    *at++ = ',';
    at = std::to_chars(at, line.data() + 40, s.PenY).ptr;
    std::memcpy(at, down ? ";PD;" : ";PU;", 4);
    writeLine(std::string_view(line.data(), std::size_t(at + 4 - line.data())));
}

void HpglEngine::plotDrawHalf()
{
    if (s.DrawTarget == nullptr)
        return;  // a pass that draws nothing
    LayerImage& target = *s.DrawTarget;
    Canvas& canvas = target.canvas();
    canvas.pen.color = s.PenColor;
    const std::int64_t row = static_cast<std::int64_t>(target.height()) - s.PenY - 1;
    if (canvas.pen.width <= 1) {
        if (row >= 0 && row < target.picture().height())
            canvas.setPixel(s.PenX, int(row), s.PenColor);
        return;
    }
    const int reach = canvas.pen.width;
    if (row < -reach || row > target.picture().height() + reach || s.PenX < -reach ||
        s.PenX > target.picture().width() + reach)
        return;
    canvas.moveTo(s.PenX, int(row));
    canvas.lineTo(s.PenX + 1, int(row));
    canvas.moveTo(s.PenX, int(row));
}

}  // namespace korvelin
