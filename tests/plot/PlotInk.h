// What a written plot inks, as segments between the points the pen is taken to with the pen
// down, for comparing a plot with its reordered version.
#pragma once

#include "plot/PlotReader.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvelin::test {

using plot::XY;

struct Ink {
    // Each segment with its lower end first; a dot is a segment from a point to itself.
    std::multiset<std::pair<std::pair<double, double>, std::pair<double, double>>> segments;
    std::vector<std::string> commands;  // the other commands, in order
};

inline Ink inkOf(std::string_view text)
{
    struct Listener : plot::PlotListener {
        Ink ink;
        bool moved = false;
        XY downAt;
        void move(XY from, XY to, bool down) override
        {
            if (!down)
                return;
            moved = true;
            if (!(from == to))
                add(from, to);
        }
        void penChange(bool down, XY at) override
        {
            if (down) {
                moved = false;
                downAt = at;
            } else if (!moved) {
                add(at, at);
            }
        }
        void command(std::string_view text, bool, XY) override { ink.commands.emplace_back(text); }
        void add(XY a, XY b)
        {
            std::pair<double, double> p{a.x, a.y}, q{b.x, b.y};
            if (q < p)
                std::swap(p, q);
            ink.segments.insert({p, q});
        }
    } listener;
    plot::readPlot(text, listener);
    return std::move(listener.ink);
}

inline double length(const std::pair<std::pair<double, double>, std::pair<double, double>>& s)
{
    return plot::distance({s.first.first, s.first.second}, {s.second.first, s.second.second});
}

// The segments of `after` that `before` does not have: the connections a reordering drew. Every
// segment and dot of `before` must be in `after` (a dot may have become the end of a segment);
// the ones missing are returned in `lost`.
struct InkChange {
    std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> added, lost;
};

inline InkChange compareInk(const Ink& before, const Ink& after)
{
    InkChange change;
    std::set<std::pair<double, double>> ends;
    for (const auto& s : after.segments) {
        ends.insert(s.first);
        ends.insert(s.second);
    }
    std::multiset<std::pair<std::pair<double, double>, std::pair<double, double>>> left = after.segments;
    for (const auto& s : before.segments) {
        const auto found = left.find(s);
        if (found != left.end())
            left.erase(found);
        else if (!(s.first == s.second && ends.count(s.first)))
            change.lost.push_back(s);
    }
    for (const auto& s : left)
        if (!(s.first == s.second))
            change.added.push_back(s);
    return change;
}

// Many short strokes in random places between 0 and `span`, in random order.
inline std::string scatteredStrokes(int count, int span)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> place(0, span), step(-30, 30);
    std::string plot;
    for (int i = 0; i < count; ++i) {
        const int x = place(random), y = place(random);
        plot += "PA " + std::to_string(x) + "," + std::to_string(y) + ";PD;PA " + std::to_string(x + step(random)) +
                "," + std::to_string(y + step(random)) + ";PU;";
    }
    return plot;
}

}  // namespace korvelin::test
