// Measures how a plot made from a Gerber layer inks that layer's copper: the copper as an
// independent renderer drew it (a PNG at one pixel per plotter unit), the plot's strokes drawn with
// a round pen, and the drill holes from the drill files. Prints one line of figures:
//
//   korvelin_gerber_coverage COPPER.png X0 Y0 PLOT PEN_MM [DRILL ...]
//
// X0, Y0: the plotter units of the PNG's lower-left pixel. The plot must be in the layer's own
// coordinates (korvelin subtract --origin gerber).
//   coverage  copper pixels (holes and places narrower than the pen excluded) under ink
//   spill     ink pixels more than one pixel outside the copper (near narrow places excluded)
//   holes     holes with ink closer to the centre than their radius less one pixel
//   narrow    share of copper pixels narrower than the pen
// The best overlap within +-3 pixels is used, and the shift found printed: it should be 0, 0.
// KORVELIN_COVERAGE_PNG=faults.png draws the faults; KORVELIN_COVERAGE_NUDGE=dx,dy moves the ink
// by fractions of a pixel, to check that the pictures lie on each other (coverage falls either
// way from 0,0 when they do).
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Stroke {
    double x0, y0, x1, y1;
};
struct Hole {
    double x, y, r;  // plotter units
};

using Mask = std::vector<unsigned char>;

std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<Stroke> strokesOf(const std::string& plot)
{
    std::vector<Stroke> strokes;
    static const std::regex command(R"((PA|PU|PD)\s*(-?\d+)?,?(-?\d+)?;)");
    bool down = false;
    double x = 0, y = 0;
    for (auto it = std::sregex_iterator(plot.begin(), plot.end(), command); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        if (m[1] == "PU") {
            down = false;
        } else if (m[1] == "PD") {
            down = true;
            strokes.push_back({x, y, x, y});
        } else if (m[2].matched) {
            const double nx = std::stod(m[2]), ny = std::stod(m[3]);
            if (down)
                strokes.push_back({x, y, nx, ny});
            x = nx;
            y = ny;
        }
    }
    return strokes;
}

// KiCad's decimal drill files: METRIC or INCH, TnCd tool definitions, Tn selections, XxYy holes.
std::vector<Hole> holesOf(const std::string& path)
{
    std::vector<Hole> holes;
    std::istringstream lines(slurp(path));
    std::string line;
    double perUnit = 40;  // plotter units per file unit
    std::vector<double> diameters(1000, 0);
    double diameter = 0;
    static const std::regex tool(R"(T(\d+)C([0-9.]+).*)"), select(R"(T(\d+))"), hole(R"(X(-?[0-9.]+)Y(-?[0-9.]+))");
    std::smatch m;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("METRIC", 0) == 0)
            perUnit = 40;
        else if (line.rfind("INCH", 0) == 0)
            perUnit = 1016;
        else if (std::regex_match(line, m, tool))
            diameters[std::stoul(m[1]) % 1000] = std::stod(m[2]);
        else if (std::regex_match(line, m, select))
            diameter = diameters[std::stoul(m[1]) % 1000];
        else if (std::regex_match(line, m, hole) && diameter > 0)
            holes.push_back({std::stod(m[1]) * perUnit, std::stod(m[2]) * perUnit, diameter * perUnit / 2});
    }
    return holes;
}

// One row or column of the exact squared Euclidean distance transform (Felzenszwalb and
// Huttenlocher): the lower envelope of the parabolas rooted at the samples.
void distanceLine(std::vector<double>& f)
{
    const int n = int(f.size());
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> d(n), z(n + 1);
    std::vector<int> v(n);
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    const auto meet = [&](int q, int p) {
        return ((f[q] + double(q) * q) - (f[p] + double(p) * p)) / (2.0 * q - 2.0 * p);
    };
    for (int q = 1; q < n; ++q) {
        double s = meet(q, v[k]);
        while (s <= z[k]) {
            --k;
            s = meet(q, v[k]);
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = inf;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < q)
            ++k;
        d[q] = double(q - v[k]) * (q - v[k]) + f[v[k]];
    }
    f = d;
}

// The squared distance from every pixel to the nearest pixel whose mask value is `target`.
std::vector<float> distanceTo(const Mask& mask, int w, int h, unsigned char target)
{
    const double far = 1e12;  // farther than any picture is wide, squared
    std::vector<double> d(std::size_t(w) * h);
    for (std::size_t i = 0; i < d.size(); ++i)
        d[i] = mask[i] == target ? 0 : far;
    std::vector<double> line;
    for (int x = 0; x < w; ++x) {
        line.resize(h);
        for (int y = 0; y < h; ++y)
            line[y] = d[std::size_t(y) * w + x];
        distanceLine(line);
        for (int y = 0; y < h; ++y)
            d[std::size_t(y) * w + x] = line[y];
    }
    for (int y = 0; y < h; ++y) {
        line.assign(d.begin() + std::ptrdiff_t(y) * w, d.begin() + std::ptrdiff_t(y + 1) * w);
        distanceLine(line);
        std::copy(line.begin(), line.end(), d.begin() + std::ptrdiff_t(y) * w);
    }
    return std::vector<float>(d.begin(), d.end());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: %s COPPER.png X0 Y0 PLOT PEN_MM [DRILL ...]\n", argv[0]);
        return 2;
    }
    // A large board at one pixel per plotter unit is a render of several hundred megabytes.
    QImageReader::setAllocationLimit(0);
    const QImage image = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_Grayscale8);
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const double x0 = std::stod(argv[2]), y0 = std::stod(argv[3]);
    const std::vector<Stroke> strokes = strokesOf(slurp(argv[4]));
    const double pen = std::stod(argv[5]) * 40, r = pen / 2;
    std::vector<Hole> holes;
    for (int i = 6; i < argc; ++i) {
        const std::vector<Hole> more = holesOf(argv[i]);
        holes.insert(holes.end(), more.begin(), more.end());
    }
    const int w = image.width(), h = image.height();
    const auto at = [w](int x, int y) { return std::size_t(y) * w + x; };
    // Pixel (c, row) covers plotter units [x0 + c, x0 + c + 1) x [y0 + h - 1 - row, ...).
    Mask copper(std::size_t(w) * h), holeMask(std::size_t(w) * h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            copper[at(x, y)] = qGray(image.pixel(x, y)) < 128;
    for (const Hole& hole : holes) {
        const double cx = hole.x - x0 - 0.5, cy = (h - 1) - (hole.y - y0 - 0.5);
        for (int y = std::max(0, int(cy - hole.r - 1)); y <= std::min(h - 1, int(cy + hole.r + 1)); ++y)
            for (int x = std::max(0, int(cx - hole.r - 1)); x <= std::min(w - 1, int(cx + hole.r + 1)); ++x)
                if (std::hypot(x - cx, y - cy) <= hole.r)
                    holeMask[at(x, y)] = 1;
    }
    const auto drawInk = [&](double dx, double dy) {
        Mask ink(std::size_t(w) * h, 0);
        for (const Stroke& s : strokes) {
            const double ax = s.x0 - x0 - 0.5 + dx, ay = (h - 1) - (s.y0 - y0 - 0.5) + dy;
            const double bx = s.x1 - x0 - 0.5 + dx, by = (h - 1) - (s.y1 - y0 - 0.5) + dy;
            const double ex = bx - ax, ey = by - ay, len2 = ex * ex + ey * ey;
            for (int y = std::max(0, int(std::min(ay, by) - r - 1));
                 y <= std::min(h - 1, int(std::max(ay, by) + r + 1)); ++y)
                for (int x = std::max(0, int(std::min(ax, bx) - r - 1));
                     x <= std::min(w - 1, int(std::max(ax, bx) + r + 1)); ++x) {
                    double t = len2 > 0 ? ((x - ax) * ex + (y - ay) * ey) / len2 : 0;
                    t = std::clamp(t, 0.0, 1.0);
                    if (std::hypot(ax + t * ex - x, ay + t * ey - y) <= r)
                        ink[at(x, y)] = 1;
                }
        }
        return ink;
    };
    // Alignment: the shift with the most inked copper.
    double nudgeX = 0, nudgeY = 0;
    if (const char* nudge = std::getenv("KORVELIN_COVERAGE_NUDGE"))
        std::sscanf(nudge, "%lf,%lf", &nudgeX, &nudgeY);
    const Mask drawn = drawInk(nudgeX, nudgeY);
    // `from` moved by (dx, dy) pixels.
    const auto shifted = [&](const Mask& from, int dx, int dy) {
        Mask moved(from.size(), 0);
        for (int y = std::max(0, dy); y < std::min(h, h + dy); ++y)
            for (int x = std::max(0, dx); x < std::min(w, w + dx); ++x)
                moved[at(x, y)] = from[at(x - dx, y - dy)];
        return moved;
    };
    int bestDx = 0, bestDy = 0;
    long long best = -1;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            long long overlap = 0;
            for (int y = std::max(0, dy); y < std::min(h, h + dy); ++y)
                for (int x = std::max(0, dx); x < std::min(w, w + dx); ++x)
                    overlap += drawn[at(x - dx, y - dy)] && copper[at(x, y)];
            if (overlap > best) {
                best = overlap;
                bestDx = dx;
                bestDy = dy;
            }
        }
    // The copper is brought onto the plot's frame, where the holes are too.
    const Mask& ink = drawn;
    copper = shifted(copper, -bestDx, -bestDy);
    // Narrow copper: not reached by the opening of the copper with the pen's disc. The drill
    // holes are cut first, as the plot cuts them: a via's pad less its hole is a thin ring.
    Mask cut(copper.size());
    for (std::size_t i = 0; i < copper.size(); ++i)
        cut[i] = copper[i] && !holeMask[i];
    const std::vector<float> toOutside = distanceTo(cut, w, h, 0);
    Mask eroded(copper.size());
    for (std::size_t i = 0; i < copper.size(); ++i)
        eroded[i] = toOutside[i] >= float(r * r);
    const std::vector<float> toEroded = distanceTo(eroded, w, h, 1);
    Mask narrow(copper.size());
    long long copperCount = 0, narrowCount = 0;
    for (std::size_t i = 0; i < copper.size(); ++i) {
        narrow[i] = copper[i] && !holeMask[i] && toEroded[i] > float((r + 0.5) * (r + 0.5));
        copperCount += copper[i] && !holeMask[i];
        narrowCount += narrow[i];
    }
    const std::vector<float> toNarrow = distanceTo(narrow, w, h, 1);
    const std::vector<float> toCopper = distanceTo(copper, w, h, 1);
    long long counted = 0, covered = 0, inkCount = 0, spill = 0;
    for (std::size_t i = 0; i < copper.size(); ++i) {
        if (copper[i] && !holeMask[i] && !narrow[i]) {
            ++counted;
            covered += ink[i];
        }
        if (ink[i] && toNarrow[i] > float((pen + 1) * (pen + 1))) {
            ++inkCount;
            spill += toCopper[i] > 1.0f;
        }
    }
    // A picture of the faults for a look: missed copper red, spill blue, ink grey, copper pale.
    if (const char* picture = std::getenv("KORVELIN_COVERAGE_PNG")) {
        QImage faults(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t i = at(x, y);
                QRgb c = copper[i] ? qRgb(255, 230, 180) : qRgb(255, 255, 255);
                if (ink[i])
                    c = qRgb(170, 170, 170);
                if (copper[i] && !holeMask[i] && !narrow[i] && !ink[i])
                    c = qRgb(230, 0, 0);
                if (ink[i] && toNarrow[i] > float((pen + 1) * (pen + 1)) && toCopper[i] > 1.0f)
                    c = qRgb(0, 0, 230);
                faults.setPixel(x, y, c);
            }
        faults.save(QString::fromLocal8Bit(picture));
    }
    int holesInked = 0;
    for (const Hole& hole : holes) {
        const double cx = hole.x - x0 - 0.5, cy = (h - 1) - (hole.y - y0 - 0.5), limit = hole.r - 1;
        bool inked = false;
        for (int y = std::max(0, int(cy - limit - 1)); y <= std::min(h - 1, int(cy + limit + 1)) && !inked; ++y)
            for (int x = std::max(0, int(cx - limit - 1)); x <= std::min(w - 1, int(cx + limit + 1)); ++x)
                if (std::hypot(x - cx, y - cy) < limit && ink[at(x, y)]) {
                    inked = true;
                    break;
                }
        holesInked += inked;
    }
    std::printf("coverage %.2f %%  spill %.2f %%  holes inked %d of %zu  narrow %.2f %% of copper  shift %d,%d\n",
                counted ? 100.0 * covered / counted : 100.0, inkCount ? 100.0 * spill / inkCount : 0.0, holesInked,
                holes.size(), copperCount ? 100.0 * narrowCount / copperCount : 0.0, bestDx, bestDy);
    return 0;
}
