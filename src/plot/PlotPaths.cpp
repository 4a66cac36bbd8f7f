#include "plot/PlotPaths.h"

#include "plot/Shares.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numeric>

namespace korvelin::plot {

std::size_t PlotPaths::pathCount() const
{
    std::size_t n = 0;
    for (const PlotPiece& piece : pieces)
        n += piece.paths.size();
    return n;
}

bool drawsAlikeBothWays(std::span<const XY> points)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        const XY a = points[i];
        if (a.x != std::floor(a.x) || a.y != std::floor(a.y) || std::fabs(a.x) > 1e15 || std::fabs(a.y) > 1e15)
            return false;
        if (i == 0)
            continue;
        const XY b = points[i - 1];
        const auto dx = static_cast<long long>(std::fabs(a.x - b.x)), dy = static_cast<long long>(std::fabs(a.y - b.y));
        const long long major = std::max(dx, dy), minor = std::min(dx, dy);
        // A half-way position: 2 x minor x k = major (mod 2 x major) for some step k.
        if (minor > 0 && major % std::gcd(2 * minor, 2 * major) == 0)
            return false;
    }
    return true;
}

namespace {

bool isInitialise(std::string_view text)
{
    return text.size() >= 2 && (text[0] == 'I' || text[0] == 'i') && (text[1] == 'N' || text[1] == 'n');
}

}  // namespace

class PathCutter::Cutter : public PlotListener {
public:
    PlotPaths plot;

    Cutter() { plot.pieces.emplace_back(); }

    void move(XY, XY to, bool down) override
    {
        if (down)
            plot.points.add(to);
        at_ = to;
    }
    void penChange(bool down, XY at) override
    {
        if (down) {
            plot.points.restart(at);
            return;
        }
        closePath();
    }
    void command(std::string_view text, bool penDown, XY at) override
    {
        closePath();
        PlotPiece& piece = plot.pieces.back();
        // A pen-up move the run ends with (as the plot's way home) keeps its place too.
        if (!penDown && !isInitialise(text) && !(at == lastEnd())) {
            piece.moveOnly = true;
            piece.moveTo = at;
            piece.liftedAtCommand = true;
            startPiece(at);
        }
        plot.pieces.back().command = std::string(text);
        plot.pieces.back().liftedAtCommand = !penDown;
        startPiece(at);
        if (penDown)
            plot.points.restart(at);  // the pen draws on after the command
    }

    void finish()
    {
        plot.endsLifted = plot.points.openEmpty();
        closePath();
        PlotPiece& piece = plot.pieces.back();
        if (plot.endsLifted && !(at_ == lastEnd())) {
            piece.moveOnly = true;
            piece.moveTo = at_;
            startPiece(at_);
        }
    }

private:
    XY at_;

    XY lastEnd() const
    {
        const PlotPiece& piece = plot.pieces.back();
        return piece.paths.empty() ? piece.startAt : piece.paths.back().back();
    }
    void closePath()
    {
        if (!plot.points.openEmpty()) {
            // Told here, where the cut runs beside the writing, rather than after it.
            const bool reversible = drawsAlikeBothWays(plot.points.open());
            plot.pieces.back().paths.push_back(plot.points.close(reversible));
        }
    }
    void startPiece(XY at)
    {
        plot.pieces.emplace_back();
        plot.pieces.back().startAt = at;
    }
};

namespace {

// Paths of a run one thread writes at a time.
constexpr std::size_t PathsPerShare = 4096;

class Writer {
public:
    std::string text;

    Writer() = default;
    // Going on with the pen at `at`, down or up.
    Writer(XY at, bool down) : at_(at), down_(down) {}

    void path(const Path& p)
    {
        if (!(down_ && at_ == p.front())) {
            if (down_)
                line("PU;");
            moveLine(p.front(), ";PD;");
        }
        for (std::size_t i = 1; i < p.count; ++i)
            moveLine(p.first[i], ";");
        down_ = true;
        at_ = p.back();
    }
    void piece(const PlotPiece& piece)
    {
        paths(piece.paths);
        if (piece.moveOnly) {
            lift();
            moveLine(piece.moveTo, ";");
            at_ = piece.moveTo;
        }
        if (piece.command.empty())
            return;
        if (piece.liftedAtCommand || isInitialise(piece.command))
            lift();
        line(piece.command + ";");
        if (isInitialise(piece.command))
            at_ = {};
    }
    // A long run is written in shares at once: after a path the pen is down at its end, so each
    // share is written as it would be after the path before it, the first as after what came
    // before the run.
    void paths(const std::vector<Path>& paths)
    {
        if (paths.size() <= PathsPerShare) {
            for (const Path& p : paths)
                path(p);
            return;
        }
        std::vector<std::string> written((paths.size() + PathsPerShare - 1) / PathsPerShare);
        forEachShare(written.size(), [&](std::size_t share) {
            const std::size_t begin = share * PathsPerShare, end = std::min(paths.size(), begin + PathsPerShare);
            Writer writer = begin == 0 ? Writer(at_, down_) : Writer(paths[begin - 1].back(), true);
            // Room for a line a point and a lift a path, of usual lengths: the text seldom grows.
            std::size_t points = 0;
            for (std::size_t i = begin; i < end; ++i)
                points += paths[i].count;
            writer.text.reserve(20 * points + 24 * (end - begin));
            for (std::size_t i = begin; i < end; ++i)
                writer.path(paths[i]);
            written[share] = std::move(writer.text);
        });
        std::size_t size = text.size();
        for (const std::string& share : written)
            size += share.size();
        text.reserve(size);
        for (const std::string& share : written)
            text.append(share);
        at_ = paths.back().back();
        down_ = true;
    }
    void lift()
    {
        if (down_)
            line("PU;");
        down_ = false;
    }

private:
    XY at_;
    bool down_ = false;

    void line(std::string_view s)
    {
        text.append(s);
        text.append("\r\n");
    }
    // Writes v at `at` (room for 32 characters), returns the end.
    static char* number(char* at, double v)
    {
        const double whole = std::nearbyint(v);
        return whole == v && std::fabs(v) < 9e15 ? std::to_chars(at, at + 32, static_cast<long long>(whole)).ptr
                                                 : std::to_chars(at, at + 32, v).ptr;
    }
    // A line a point, the run's bulk: put together on the stack and appended at once.
    void moveLine(XY p, std::string_view ending)
    {
        std::array<char, 96> line;  // written before it is read
        char* at = std::copy_n("PA ", 3, line.data());
        at = number(at, p.x);
        *at++ = ',';
        at = number(at, p.y);
        at = std::copy(ending.begin(), ending.end(), at);
        *at++ = '\r';
        *at++ = '\n';
        text.append(line.data(), at);
    }
};

}  // namespace

PathCutter::PathCutter() : cutter_(std::make_unique<Cutter>()), reading_(std::make_unique<PlotReading>(*cutter_)) {}

PathCutter::~PathCutter() = default;

void PathCutter::read(std::string_view text)
{
    reading_->read(text);
}

PlotPaths PathCutter::finish()
{
    cutter_->finish();
    return std::move(cutter_->plot);
}

PlotPaths cutIntoPaths(std::string_view text)
{
    PathCutter cutter;
    cutter.read(text);
    return cutter.finish();
}

std::string writePaths(const PlotPaths& plot)
{
    Writer writer;
    for (const PlotPiece& piece : plot.pieces)
        writer.piece(piece);
    if (plot.endsLifted)
        writer.lift();
    return std::move(writer.text);
}

}  // namespace korvelin::plot
