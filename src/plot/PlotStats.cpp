/*
 * Measures a plot by listening to the reader's pen moves, pen changes and commands, then words the
 * totals for people or as key=value lines. Drawing time is summed move by move, since a VS changes
 * the speed of what follows; travel and lift time come from the totals once the whole text is
 * read.
 */
#include "plot/PlotStats.h"

#include "plot/PlotReader.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace korvelin::plot {

namespace {

class Measure : public PlotListener {
public:
    explicit Measure(const PlotterSpeeds& speeds) : speeds_(speeds), plotMmPerS_(speeds.plotCmPerS * 10) {}

    void move(XY from, XY to, bool down) override
    {
        const double mm = distance(from, to) / UnitsPerMm;
        if (down) {
            stats.penDownMm += mm;
            drawSeconds_ += mm / plotMmPerS_;
        } else {
            stats.penUpMm += mm;
        }
    }
    // A plot that ends with the pen down counts its last stroke but no lift, so strokes can exceed
    // lifts by one.
    void penChange(bool down, XY) override
    {
        if (down)
            ++stats.strokes;
        else
            ++stats.lifts;
    }
    // An IN lifts a lowered pen; the reader tells that as a pen change before it.
    void command(std::string_view text, bool, XY) override
    {
        if (text.size() >= 2 && (text[0] == 'V' || text[0] == 'v') && (text[1] == 'S' || text[1] == 's'))
            setSpeed(text.substr(2));
    }

    PlotStats finish()
    {
        // At the default speeds, 800 mm of travel takes 800 / 400 = 2 s and 30 lifts add 3 s.
        stats.seconds =
            drawSeconds_ + stats.penUpMm / (speeds_.travelCmPerS * 10) + double(stats.lifts) * speeds_.liftSeconds;
        return stats;
    }

    PlotStats stats;

private:
    PlotterSpeeds speeds_;
    double plotMmPerS_;
    double drawSeconds_ = 0;

    // "VS" alone goes back to the plotter's drawing speed; "VS v" and "VS v,pen" set v cm/s.
    void setSpeed(std::string_view params)
    {
        double value = 0;
        // The view need not end in a null, so sscanf gets a copy. It stops after the first number:
        // "5,2" gives 50 mm/s. With no number, zero or a negative one, the configured speed
        // returns.
        if (std::sscanf(std::string(params).c_str(), "%lf", &value) == 1 && value > 0)
            plotMmPerS_ = value * 10;
        else
            plotMmPerS_ = speeds_.plotCmPerS * 10;
    }
};

}  // namespace

PlotStats measurePlot(std::string_view text, const PlotterSpeeds& speeds)
{
    Measure measure(speeds);
    readPlot(text, measure);
    return measure.finish();
}

std::string describeDuration(double seconds)
{
    // Rounding before the split makes 59.6 s read "1 min 0 s" and not "60 s". From an hour on the
    // seconds are dropped: 3725 gives "1 h 2 min".
    const long long total = std::llround(seconds);
    char text[64];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%lld h %lld min", total / 3600, total % 3600 / 60);
    else if (total >= 60)
        std::snprintf(text, sizeof text, "%lld min %lld s", total / 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%lld s", total);
    return text;
}

std::string describeStats(const PlotStats& s)
{
    char text[160];
    std::snprintf(text, sizeof text, "pen down %.2f m, pen up %.2f m, %lld lifts, %lld strokes, ", s.penDownMm / 1000,
                  s.penUpMm / 1000, s.lifts, s.strokes);
    return text + describeDuration(s.seconds);
}

std::string statsKeyValues(const PlotStats& s, const std::string& prefix)
{
    char text[256];
    std::snprintf(text, sizeof text,
                  "%spen_down_mm=%.1f\n%spen_up_mm=%.1f\n%slifts=%lld\n%sstrokes=%lld\n%sseconds=%.1f\n",
                  prefix.c_str(), s.penDownMm, prefix.c_str(), s.penUpMm, prefix.c_str(), s.lifts, prefix.c_str(),
                  s.strokes, prefix.c_str(), s.seconds);
    return text;
}

}  // namespace korvelin::plot
