// What an output pass did along the source's pen-down path: every segment the pen stepped with
// the source pen down, and where on it the written output lifted or lowered the pen. The window
// draws the result from it; the pass itself is unchanged whether a recorder listens or not.
#pragma once

#include "platform/Canvas.h"

#include <string_view>
#include <vector>

namespace korvelin {

// A place on a segment where the output pen changed: from there on it is lifted (or drawing).
struct PenChange {
    Point at;
    bool lifted = false;
};

// One pen-down segment of the source, in plotter units, as the output pass stepped it.
struct SteppedSegment {
    Point from;
    Point to;
    bool startsLifted = false;       // the output pen was up when the segment began
    std::vector<PenChange> changes;  // in stepping order
};

class LiftRecorder {
public:
    // The engine's two call sites: a pen-down segment begins and ends its stepping, and a line
    // of the output is written (with the pen where it stands then).
    void beginSegment(Point from, Point to);
    void endSegment();
    void written(std::string_view line, Point pen);

    const std::vector<SteppedSegment>& segments() const { return segments_; }
    // The pen lifts the mask added: changes to lifted in the middle of a stepped segment.
    long long liftsAdded() const { return liftsAdded_; }
    // The length of the path stepped with the output pen up, in plotter units.
    double liftedLength() const;

private:
    std::vector<SteppedSegment> segments_;
    bool outputPenDown_ = false;
    bool stepping_ = false;
    long long liftsAdded_ = 0;
};

// Keeps the recorder informed of one segment's stepping; does nothing without a recorder.
class SegmentNote {
public:
    SegmentNote(LiftRecorder* recorder, Point from, Point to) : recorder_(recorder)
    {
        if (recorder_)
            recorder_->beginSegment(from, to);
    }
    ~SegmentNote()
    {
        if (recorder_)
            recorder_->endSegment();
    }
    SegmentNote(const SegmentNote&) = delete;
    SegmentNote& operator=(const SegmentNote&) = delete;

private:
    LiftRecorder* recorder_;
};

}  // namespace korvelin
