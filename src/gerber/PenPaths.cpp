#include "gerber/PenPaths.h"

#include "gerber/CentreLines.h"
#include "gerber/LevelFeed.h"
#include "gerber/PathOrder.h"
#include "gerber/PolygonOps.h"
#include "gerber/TaskQueue.h"
#include "platform/Errors.h"
#include "platform/Parallel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace korvelin::gerber {

using ClipperLib::IntPoint;
using ClipperLib::Path;
using ClipperLib::Paths;

namespace {

// Rings fill the copper contour-parallel rather than by hatching: every ring follows the copper's
// shape, so one ring leads to the next with the pen down and a round pad becomes a spiral-like
// nest of rings, where hatching would lift the pen at every edge of every pad. A step of 0.85
// pen widths still covers the corner between two rings at a right angle (up to 0.853), so only
// the middle of a shape and sharper corners need extra strokes.
constexpr double RingStep = 0.85;
// Uncovered or narrow pieces thinner than a plotter unit are rounding of the polygon offsets.
constexpr double SliverRadius = UnitsPerPlotterUnit / 2.0;
// A gap between rings is kept from two arc tolerances wide up: the outline's reach towards the
// copper's edge (OutlineReach) opens gaps of half a plotter unit beside a hole's ring, which an
// opening of half that breaks into pieces; the offsets' own slivers lie within ArcTolerance.
constexpr double GapSliverRadius = ArcTolerance;
// How much nearer the copper's edge than half a pen the outline runs (see penCentreGround): half
// a plotter unit, so that after the plotter's rounding the ink reaches the edge, and at most 1.2
// units beyond it.
constexpr double OutlineReach = UnitsPerPlotterUnit / 2.0;
// A piece narrower than the pen counts, and gets a centre line, from an eighth of a pen square
// up: the uninked tip of a right-angled corner (0.054 of a pen square) does not count.
constexpr double NarrowAreaInPenSquares = 1.0 / 8;

std::string millimetres(double units)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", units / UnitsPerMm);
    return text;
}

double farthest(Coord x, Coord y)
{
    return std::max(std::fabs(static_cast<double>(x)), std::fabs(static_cast<double>(y)));
}

void checkInput(const Paths& dark, const std::vector<CopperHole>& holes, Coord penWidth)
{
    if (penWidth <= 0)
        throw Error("The pen width must be greater than zero to plan pen paths (it is " +
                    millimetres(static_cast<double>(penWidth)) + " mm).");
    if (penWidth > MaxCopperCoordinate)
        throw Error("The pen width " + millimetres(static_cast<double>(penWidth)) +
                    " mm is wider than 1000 mm; no pen paths are planned for it.");
    const double limit = static_cast<double>(MaxCopperCoordinate);
    for (const Path& contour : dark)
        for (const IntPoint& p : contour)
            if (farthest(p.X, p.Y) > limit)
                throw Error("The copper reaches " + millimetres(farthest(p.X, p.Y)) +
                            " mm from the origin; pen paths are planned within 1000 mm of it.");
    for (const CopperHole& h : holes)
        if (farthest(h.x, h.y) > limit || static_cast<double>(h.radius) > limit)
            throw Error("A drill hole lies " + millimetres(farthest(h.x, h.y)) +
                        " mm from the origin or is wider than 1000 mm; pen paths are planned within 1000 mm of it.");
}

Error tooFine(Coord penWidth, const std::string& why)
{
    return Error("The pen width " + millimetres(static_cast<double>(penWidth)) +
                 " mm is too fine for this copper: " + why + ". Choose a wider pen.");
}

// The copper's connected pieces with the holes cut out, in one sweep over the layer.
std::vector<Paths> piecesWithHolesCut(const Paths& dark, const std::vector<CopperHole>& holes)
{
    Paths circles;
    circles.reserve(holes.size());
    for (const CopperHole& h : holes)
        if (h.radius > 0)
            circles.push_back(circlePolygon(h.x, h.y, h.radius, ArcTolerance));
    return connectedPieces(dark, circles);
}

double perimeter(const Paths& polygons)
{
    double length = 0;
    for (const Path& p : polygons)
        for (std::size_t i = 0; i < p.size(); ++i)
            length += std::hypot(static_cast<double>(p[i].X - p[(i + 1) % p.size()].X),
                                 static_cast<double>(p[i].Y - p[(i + 1) % p.size()].Y));
    return length;
}

// A round offset turns every vertex of a convex arc into two, so offsetting a ring again and again
// doubles the vertices around every hole per level (minutes on a ground plane); shrinking each
// level from the shrunk copper instead costs as much, in the swallowtails of a large offset. The
// vertices that lie within the offsets' own arc tolerance of their contour go instead. The same
// holds for the shrunk copper and the pen-centre ground made from it: the copper's finely chorded
// arcs and the ground's round joins left pic_programmer B_Cu's ground plane 26 000 vertices where
// 12 000 do, and its first ring's offset took four times as long (105 against 25 ms).
Paths withoutSurplusVertices(const Paths& polygons)
{
    Paths result;
    result.reserve(polygons.size());
    for (Path contour : polygons) {
        if (contour.size() < 4) {
            result.push_back(std::move(contour));
            continue;
        }
        contour.push_back(contour.front());
        Path simple = simplifyPolyline(contour, ArcTolerance);
        simple.pop_back();
        if (simple.size() >= 3)
            result.push_back(std::move(simple));
    }
    return result;
}

// Where two tracks as wide as the pen meet at an angle, the inside of the bend leaves the pen's
// centre a speck of room. Drawn as a ring it would cut the track's centre line in two, and each
// half would bend off towards it; the centre line through the bend inks it anyway.
Paths withoutSpecks(const Paths& eroded, double penWidth)
{
    const double speck = penWidth * penWidth / 16;
    Paths kept;
    for (Paths& piece : connectedPieces(eroded))
        if (totalArea(piece) >= speck)
            kept.insert(kept.end(), piece.begin(), piece.end());
    return kept;
}

// What every piece's planning shares: the pen, the holes, and the points planned so far.
struct PlanSettings {
    Coord penWidth;
    double half;
    double step;
    std::vector<CopperHole> holes;  // by x, for the keep-out of centre lines
    std::size_t maxPoints;
    double widestKeepOut = 0;
    std::atomic<std::size_t> points{0};
};

// Where the pen centre may go in a piece: the copper shrunk by half a pen, then grown by
// OutlineReach except around the drill holes. The plotter rounds every point to a whole unit, up
// to 0.7 unit inward, which left the copper's edge pixels uninked (ecc83 F_Cu 98.9 %); the holes
// keep their full half pen of keep-out, so the drill's centre stays as open as before. Copper
// as wide as the pen or narrower shrinks to nothing and stays nothing.
Paths penCentreGround(const Paths& shrunk, const PlanSettings& settings)
{
    if (shrunk.empty())
        return shrunk;
    const ClipperLib::IntRect box = boundsOf(shrunk);
    const Coord left = box.left, right = box.right, bottom = box.bottom, top = box.top;
    Paths keepOut;
    for (const CopperHole& h : settings.holes) {
        const double reach = static_cast<double>(h.radius) + settings.half + OutlineReach;
        if (static_cast<double>(h.x) + reach >= static_cast<double>(left) &&
            static_cast<double>(h.x) - reach <= static_cast<double>(right) &&
            static_cast<double>(h.y) + reach >= static_cast<double>(bottom) &&
            static_cast<double>(h.y) - reach <= static_cast<double>(top))
            keepOut.push_back(
                circlePolygon(h.x, h.y, h.radius + static_cast<Coord>(std::ceil(settings.half)), ArcTolerance));
    }
    const Paths grown = offsetPolygons(shrunk, OutlineReach);
    return keepOut.empty() ? grown : subtract(grown, keepOut);
}

// The copper out of the pen's reach: what the pen-centre ground grown back by half a pen leaves.
// It is grown from the shrunk copper, before the keep-out around the holes was cut: that keep-out
// reaches the hole's edge again when grown by half a pen, where the copper ends anyway, and
// growing the shrunk copper skips the many vertices of its circles (pic_programmer B_Cu's ground
// plane: 80 instead of 130 ms).
Paths beyondReach(const Paths& copper, const Paths& shrunk, double half)
{
    return shrunkBeyondReach(copper, 0, shrunk, half + OutlineReach);
}

// A piece whose rings reach this many levels deep, or with a level of this many points (a few
// milliseconds of offsetting), finds its gaps and its later levels on several threads, and its
// centre lines on another; for less, starting the threads costs more than it saves. Counting
// the levels of a piece's parts together instead started threads for pads that fall apart into
// a few parts, and every thread that allocates grows an allocator arena of its own: video B_Cu
// peaked at 130 instead of 95 MiB with a 0.2 mm pen.
constexpr std::size_t LevelsWorthThreads = 8;
constexpr std::size_t PointsWorthThreads = 2000;
constexpr unsigned MaxHelperThreads = 7;
// A piece of this many copper points (a board's ground zone) is the longest of the planning
// however few levels its rings reach: its centre lines start on a thread of their own as soon as
// the copper is shrunk, beside its pen-centre ground and its rings, and its rings start their
// helpers at once. StickHub F_Cu's zone (3 800 points, 2 000 in its ground) started its centre
// lines, 20 ms of work, only when one of its chains reached the eighth level, and they ended
// the piece's planning.
constexpr std::size_t CopperPointsWorthThreads = 3000;

// The centre lines of a piece and the places narrower than the pen they go through.
struct CentreStrokes {
    int places = 0;
    std::vector<Stroke> strokes;
};

// The levels of rings of one part of a piece, from where it starts to where its next level is
// empty or falls apart into separate parts, which go on as chains of their own. Shrinking
// separate parts is the same as shrinking them together, and each part's offsets sweep only its
// own edges: a ground plane that falls apart after a few levels makes its later levels side by
// side instead of one after another.
struct LevelChain {
    explicit LevelChain(std::size_t first) : depth(first) {}

    std::size_t depth;  // the level number of the chain's first level within its piece
    LevelFeed levels;
    Paths after;             // the parts the last level falls apart into, all together
    std::deque<Paths> gaps;  // gaps[j]: copper missed between levels j and j + 1 (or `after`)
    std::vector<std::unique_ptr<LevelChain>> parts;
};

// The paths of one connected piece of copper.
struct Planner {
    explicit Planner(PlanSettings& shared) : settings(shared) {}

    PlanSettings& settings;
    Coord penWidth = settings.penWidth;
    double half = settings.half;
    double step = settings.step;
    const std::vector<CopperHole>& holes = settings.holes;
    double widestKeepOut = settings.widestKeepOut;
    std::vector<Stroke> strokes;

    void count(std::size_t points)
    {
        if (settings.points += points; settings.points > settings.maxPoints)
            throw tooFine(penWidth, "its paths would hold more than " + std::to_string(settings.maxPoints) + " points");
    }

    void count(const Paths& contours) { count(vertexCount(contours)); }

    void add(Stroke stroke)
    {
        count(stroke.points.size());
        strokes.push_back(std::move(stroke));
    }

    // Between levels k and k + 1 the pen misses what lies more than half a pen inside level k
    // and more than half a pen outside level k + 1; found level by level, this costs a few
    // offsets of each level instead of uniting every ring's stroke (minutes on a ground plane).
    Paths missedBetween(const Paths& level, const Paths* next) const
    {
        if (next == nullptr)
            return offsetPolygons(level, -half);
        return shrunkBeyondReach(level, half, *next, half);
    }

    // What the rings of one piece share while they are made on several threads.
    struct Rings {
        TaskQueue queue;
        std::once_flag helping;
        std::function<void()> helpers;
        void startHelpers() { std::call_once(helping, helpers); }
    };

    // Queues the gaps after level j of the chain (made, as the level after it if there is one),
    // `points` the level's.
    void queueGaps(Rings& rings, LevelChain& chain, std::size_t j, std::size_t points)
    {
        Paths* slot = &chain.gaps.emplace_back();
        rings.queue.push(
            [this, &chain, j, slot] {
                auto [level, next] = chain.levels.levelAndNext(j);
                if (next == nullptr && !chain.after.empty())
                    next = &chain.after;
                *slot = openPolygons(missedBetween(*level, next), GapSliverRadius);
                if (next == &chain.after)
                    Paths{}.swap(chain.after);  // the parts' chains hold their own copies
                count(*slot);
            },
            static_cast<double>(points));
    }

    // Makes the chain's levels from its first, each from the one before (see
    // withoutSurplusVertices), and queues their gaps and the chains of the parts it falls apart
    // into. A part whose outer contour was simplified away is dropped with its holes.
    void makeChain(Rings& rings, LevelChain& chain, Paths first)
    {
        Paths ring = std::move(first);
        std::size_t points = vertexCount(ring), before = 0;
        for (std::size_t j = 0;; ++j) {
            count(points);
            // Before the offset, so that the centre lines are found beside it.
            if (chain.depth + j + 1 >= LevelsWorthThreads || points >= PointsWorthThreads)
                rings.startHelpers();
            std::vector<Paths> parts;
            for (const Paths& part : offsetPieces(ring, -step))
                if (Paths simple = withoutSurplusVertices(part);
                    !simple.empty() && ClipperLib::Orientation(simple.front()))
                    parts.push_back(std::move(simple));
            chain.levels.push(std::move(ring));
            if (j > 0)
                queueGaps(rings, chain, j - 1, before);
            before = points;
            if (parts.size() == 1) {
                ring = std::move(parts.front());
                points = vertexCount(ring);
                continue;
            }
            for (const Paths& part : parts)
                chain.after.insert(chain.after.end(), part.begin(), part.end());
            chain.levels.finish();
            queueGaps(rings, chain, j, points);
            // A chain's levels lead to its gaps and to more chains: it starts before gaps as big.
            for (Paths& part : parts) {
                LevelChain& next = *chain.parts.emplace_back(std::make_unique<LevelChain>(chain.depth + j + 1));
                const auto priority = 2 * static_cast<double>(vertexCount(part));
                rings.queue.push([this, &rings, &next,
                                  part = std::move(part)]() mutable { makeChain(rings, next, std::move(part)); },
                                 priority);
            }
            return;
        }
    }

    // The chain's rings and those of its parts, in a fixed order whatever the threads did.
    void addRings(LevelChain& chain, int region)
    {
        for (std::size_t j = 0; j < chain.levels.size(); ++j) {
            const double clearance = std::max(0.0, static_cast<double>(chain.depth + j) * (step - 2 * ArcTolerance));
            for (const Path& contour : *chain.levels.levelAndNext(j).first)
                strokes.push_back({contour, true, clearance, region});
        }
        for (const auto& part : chain.parts)
            addRings(*part, region);
    }

    void addGaps(LevelChain& chain, int region)
    {
        for (const Paths& gaps : chain.gaps)
            for (const Path& contour : gaps)
                strokes.push_back({contour, true, 0, region});
        for (const auto& part : chain.parts)
            addGaps(*part, region);
    }

    // The rings, then extra strokes where they leave gaps, then the centre lines of the copper
    // narrower than the pen; returns the places narrower than the pen. `shrunk` is the copper
    // shrunk by half a pen, `eroded` the pen-centre ground made from it.
    //
    // Ring k lies k steps inside the shrunk copper, so a disc of k steps around it (less the
    // offsets' rounding) is pen-centre ground: the move to the next ring stays in it. Level k is
    // the shrunk copper shrunk k steps more. Where the rings leave copper uninked (in the middle
    // of shapes and in sharp corners), the outline of the gap is drawn: gaps are narrower than
    // the pen, so their outline inks them. A ground plane's many levels make its rings the
    // longest chain of a board's planning: once it has enough of them, its gaps and the chains
    // of the parts its levels fall apart into are made on other threads, and its centre lines on
    // one more. The strokes come out in the same order either way.
    // `early`, when valid, makes the centre lines (started with centreStrokes before).
    int addStrokes(const Paths& copper, const Paths& shrunk, const Paths& eroded, int region,
                   std::future<CentreStrokes>& early)
    {
        CentreStrokes centre;
        const auto addCentre = [&] { centre = centreStrokes(settings, copper, shrunk); };
        Rings rings;
        bool centreQueued = early.valid();
        rings.helpers = [&] {
            rings.queue.startHelpers(std::min(MaxHelperThreads, std::max(1u, std::thread::hardware_concurrency()) - 1));
            if (!centreQueued)
                rings.queue.push(addCentre, static_cast<double>(vertexCount(copper)));
            centreQueued = true;
        };
        LevelChain root{0};
        if (vertexCount(copper) >= CopperPointsWorthThreads)
            rings.startHelpers();
        if (!eroded.empty())
            rings.queue.push([&] { makeChain(rings, root, eroded); });
        rings.queue.run();
        if (early.valid())
            centre = early.get();
        else if (!centreQueued)
            addCentre();
        addRings(root, region);
        addGaps(root, region);
        std::move(centre.strokes.begin(), centre.strokes.end(), std::back_inserter(strokes));
        return centre.places;
    }

    static CentreStrokes centreStrokes(PlanSettings& settings, const Paths& copper, const Paths& shrunk)
    {
        Planner centre{settings};
        const int places = centre.addCentreLines(copper, beyondReach(copper, shrunk, settings.half));
        return {places, std::move(centre.strokes)};
    }

    // A centre line keeps the pen's whole width off every drill hole: a point nearer to a hole
    // moves out, so the drill finds its centre open even where the copper ring is thinner than
    // the pen (the ink then spills outward instead). The simplification after it cuts into the
    // hole by at most its tolerance, a quarter plotter unit.
    void keepOffHoles(Path& line) const
    {
        const double reach = widestKeepOut;
        for (IntPoint& p : line) {
            auto first = std::lower_bound(holes.begin(), holes.end(), static_cast<double>(p.X) - reach,
                                          [](const CopperHole& h, double x) { return static_cast<double>(h.x) < x; });
            for (auto h = first; h != holes.end() && static_cast<double>(h->x) <= static_cast<double>(p.X) + reach;
                 ++h) {
                const double keepOut = static_cast<double>(h->radius) + half;
                const double dx = static_cast<double>(p.X - h->x), dy = static_cast<double>(p.Y - h->y);
                const double d = std::hypot(dx, dy);
                if (d >= keepOut)
                    continue;
                const double ux = d > 0 ? dx / d : 1, uy = d > 0 ? dy / d : 0;
                p = {h->x + static_cast<Coord>(std::ceil(ux * keepOut)),
                     h->y + static_cast<Coord>(std::ceil(uy * keepOut))};
            }
        }
    }

    // `beyond` is the copper out of the pen's reach.
    int addCentreLines(const Paths& copper, const Paths& beyond)
    {
        const Paths narrow = openPolygons(beyond, SliverRadius);
        const double tolerance = UnitsPerPlotterUnit / 4.0;
        // Half a plotter unit resolves any pen; a pixel of an eighth to a 32nd of the pen keeps
        // the thinning to a few passes (a piece is never wider than the pen).
        const Coord pixel = std::max<Coord>({1, penWidth / 32, std::min<Coord>(penWidth / 8, UnitsPerPlotterUnit / 2)});
        // Twigs are dropped up to three quarters of a pen: the thinning forks at a track's flat end
        // (where it meets a pad) towards its corners, up to 0.7 pen, and a fork left standing
        // spills half a pen beside the track (video F_Cu at 0.2 mm: 0.83 % spill, 0.56 % without).
        // A fork up to a pen and a half long at a track's end against a pad closes into one line.
        const CentreLineGrid grid{pixel, penWidth * 3 / 4, 4'000'000, penWidth * 3 / 2};
        int places = 0;
        for (const Paths& piece : connectedPieces(narrow)) {
            if (totalArea(piece) <
                NarrowAreaInPenSquares * static_cast<double>(penWidth) * static_cast<double>(penWidth))
                continue;
            ++places;
            for (Path& line : centreLines(piece, grid, copper)) {
                centreAcross(line, piece, half, static_cast<double>(penWidth), static_cast<double>(pixel));
                keepOffHoles(line);
                const bool loop = line.size() > 2 && line.front() == line.back();
                Path simple = simplifyPolyline(line, tolerance);
                const bool closed = loop && simple.size() > 3;
                if (closed)
                    simple.pop_back();
                add({std::move(simple), closed, -1, -1});
            }
        }
        return places;
    }
};

}  // namespace

PenPlan planPenPaths(const Paths& dark, const std::vector<CopperHole>& holes, Coord penWidth, std::size_t maxPoints)
{
    checkInput(dark, holes, penWidth);
    PlanSettings settings{penWidth, static_cast<double>(penWidth) / 2, RingStep * static_cast<double>(penWidth), holes,
                          maxPoints};
    std::erase_if(settings.holes, [](const CopperHole& h) { return h.radius <= 0; });  // nothing is cut for them
    std::sort(settings.holes.begin(), settings.holes.end(),
              [](const CopperHole& a, const CopperHole& b) { return a.x < b.x; });
    for (const CopperHole& h : holes)
        settings.widestKeepOut = std::max(settings.widestKeepOut, static_cast<double>(h.radius) + settings.half);

    // Each connected piece of copper is planned on its own: the polygon operations sweep across
    // everything they are given, and on a whole board that sweep grows with the board's width.
    // The pieces are independent, so they are planned side by side, the largest first; the
    // strokes are gathered in the pieces' order, so the plan does not depend on the threads.
    struct Piece {
        Paths copper;
        Paths shrunk;  // by half a pen, specks left out
        Paths eroded;
        double estimate = 0;  // pen widths of stroke
        std::vector<Stroke> strokes;
        int narrowPlaces = 0;
        // A large piece's centre lines, made beside the rest; last, so that its thread has ended
        // before the copper it reads goes.
        std::future<CentreStrokes> centre;
    };
    std::vector<Piece> pieces;
    for (Paths& copper : piecesWithHolesCut(dark, holes))
        pieces.push_back({std::move(copper), {}, {}, 0, {}, 0, {}});
    std::vector<std::size_t> order(pieces.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto bySize = [&](const std::vector<std::size_t>& indices) {
        std::vector<std::pair<double, std::size_t>> sizes;
        for (const std::size_t i : indices)
            sizes.push_back({-std::fabs(totalArea(pieces[i].copper)), i});
        std::sort(sizes.begin(), sizes.end());
        std::vector<std::size_t> sorted;
        for (const auto& entry : sizes)
            sorted.push_back(entry.second);
        return sorted;
    };
    order = bySize(order);
    forEachInParallel(order, [&](std::size_t i) {
        Piece& piece = pieces[i];
        piece.shrunk = withoutSurplusVertices(
            withoutSpecks(offsetInStrips(piece.copper, -settings.half), static_cast<double>(penWidth)));
        if (vertexCount(piece.copper) >= CopperPointsWorthThreads)
            piece.centre = std::async(std::launch::async, Planner::centreStrokes, std::ref(settings),
                                      std::cref(piece.copper), std::cref(piece.shrunk));
        piece.eroded = withoutSurplusVertices(penCentreGround(piece.shrunk, settings));
        piece.estimate =
            (totalArea(piece.eroded) / settings.step + perimeter(piece.eroded)) / static_cast<double>(penWidth);
    });
    double estimate = 0;
    for (const Piece& piece : pieces)
        estimate += piece.estimate;
    if (estimate > MaxPenWidthsOfStroke)
        throw tooFine(penWidth, "filling it would take more than " +
                                    std::to_string(static_cast<long long>(MaxPenWidthsOfStroke)) +
                                    " pen widths of strokes");

    forEachInParallel(order, [&](std::size_t i) {
        Piece& piece = pieces[i];
        const int region = static_cast<int>(i);
        Planner planner{settings};
        piece.narrowPlaces = planner.addStrokes(piece.copper, piece.shrunk, piece.eroded, region, piece.centre);
        piece.strokes = std::move(planner.strokes);
        piece.shrunk = {};
    });
    PenPlan plan;
    std::vector<Stroke> strokes;
    std::vector<Paths> regions;  // where the pen centre may go, piece by piece
    for (Piece& piece : pieces) {
        plan.narrowPlaces += piece.narrowPlaces;
        std::move(piece.strokes.begin(), piece.strokes.end(), std::back_inserter(strokes));
        regions.push_back(std::move(piece.eroded));
    }
    plan.paths = orderStrokes(std::move(strokes), regions, SliverRadius);
    return plan;
}

}  // namespace korvelin::gerber
