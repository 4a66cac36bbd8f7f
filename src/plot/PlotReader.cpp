#include "plot/PlotReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace korvelin::plot {

double distance(XY a, XY b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

namespace {

// The blanks and letters of the plot's commands, ASCII as the plot is: read without the
// locale's tables (a call for every character the reader looks at).
bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
char upper(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// A whole number of at most 15 digits at `at` (the plotter units the engine writes), read without
// the general reader; nullptr when the number is anything else. As from_chars reads it, -0 too.
const char* wholeNumber(const char* at, const char* end, double& value)
{
    const bool negative = at < end && *at == '-';
    const char* p = negative ? at + 1 : at;
    std::int64_t n = 0;
    const char* first = p;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        if (p - first == 15)
            return nullptr;
        n = 10 * n + (*p - '0');
    }
    if (p == first || (p < end && (*p == '.' || *p == 'e' || *p == 'E')))
        return nullptr;
    value = negative ? -double(n) : double(n);
    return p;
}

// The numbers of a parameter list: separated by commas or blanks.
void readNumbers(std::string_view text, std::vector<double>& out)
{
    out.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == ',' || isBlank(c)) {
            ++at;
            continue;
        }
        if (c == '+')
            ++at;
        double value = 0;
        if (const char* whole = wholeNumber(text.data() + at, text.data() + text.size(), value)) {
            out.push_back(value);
            at = std::size_t(whole - text.data());
            continue;
        }
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
        if (error != std::errc())
            break;  // the rest is not a number list
        out.push_back(value);
        at = std::size_t(end - text.data());
    }
}

}  // namespace

class PlotReading::Reader {
public:
    explicit Reader(PlotListener& listener) : l_(listener) {}

    void command(std::string_view text)
    {
        while (!text.empty() && isBlank(text.front()))
            text.remove_prefix(1);
        while (!text.empty() && isBlank(text.back()))
            text.remove_suffix(1);
        if (text.empty())
            return;
        const char m0 = upper(text[0]);
        const char m1 = text.size() > 1 ? upper(text[1]) : ' ';
        const auto is = [&](const char(&name)[3]) { return m0 == name[0] && m1 == name[1]; };
        const std::string_view params = text.size() > 2 ? text.substr(2) : std::string_view();
        if (is("PA") || is("PR")) {
            relative_ = is("PR");
            moves(params);
        } else if (is("PU") || is("PD")) {
            setPen(is("PD"));
            moves(params);
        } else if (is("IN")) {
            setPen(false);
            if (!(at_ == XY{}))
                l_.move(at_, XY{}, false);
            at_ = {};
            relative_ = false;
            l_.command(text, false, at_);
        } else {
            l_.command(text, down_, at_);
        }
    }

private:
    PlotListener& l_;
    XY at_;
    bool down_ = false;
    bool relative_ = false;
    std::vector<double> n_;  // the numbers of the command read last

    void setPen(bool down)
    {
        if (down != down_)
            l_.penChange(down, at_);
        down_ = down;
    }

    void moves(std::string_view params)
    {
        readNumbers(params, n_);
        const std::vector<double>& n = n_;
        for (std::size_t i = 0; i + 1 < n.size(); i += 2) {
            const XY to = relative_ ? XY{at_.x + n[i], at_.y + n[i + 1]} : XY{n[i], n[i + 1]};
            l_.move(at_, to, down_);
            at_ = to;
        }
    }
};

PlotReading::PlotReading(PlotListener& listener) : reader_(std::make_unique<Reader>(listener)) {}

PlotReading::~PlotReading() = default;

void PlotReading::read(std::string_view text)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ';' || text[i] == '\n' || text[i] == '\r') {
            reader_->command(text.substr(start, i - start));
            start = i + 1;
        }
    }
}

void readPlot(std::string_view text, PlotListener& listener)
{
    PlotReading(listener).read(text);
}

}  // namespace korvelin::plot
