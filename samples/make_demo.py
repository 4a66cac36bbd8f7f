#!/usr/bin/env python3
"""Generates the demo board: an HPGL plot (demo.plt) and its drill file (demo.drl).

The plot is written the way a PCB CAD program's HPGL device writes one: an init line, pen
selects, one command per line, pads filled by pen-down hatching that covers the drill centres,
traces drawn as filled strips, and a board outline. Only PA, PU, PD, IN, SP, IP and SC are
used, so the whole plot is interpreted. Every coordinate is a non-negative plotter unit
(1/1016 inch). The drill file is in the 2.5 inch format (1/100000 inch) and lists every pad
centre of the plot, converted exactly.

Deterministic: running it again rewrites the same bytes. Standard library only.

Usage: make_demo.py [output folder]   (default: the folder of this script)
"""

import math
import os
import sys

UNITS_PER_INCH = 1016
DRILL_UNITS_PER_INCH = 100000
HATCH_PITCH = 2          # plotter units between fill strokes
TRACE_HALF_WIDTH = 8     # a trace 16 units (0.4 mm) wide
MAX_PLOT_BYTES = 200_000

# Drill tools: number -> diameter in inches.
TOOLS = {1: 0.032, 2: 0.028, 3: 0.040}


def grid(gx, gy):
    """A point of the 0.1 inch grid, in plotter units."""
    return (round(gx * UNITS_PER_INCH / 10), round(gy * UNITS_PER_INCH / 10))


def drill_units(units):
    """Plotter units to drill units, rounded; no value of this form falls on a half."""
    return (units * DRILL_UNITS_PER_INCH * 2 + UNITS_PER_INCH) // (2 * UNITS_PER_INCH)


# ------------------------------------------------------------------------------------------
# Shapes

def octagon(cx, cy, size):
    """A regular octagon `size` units across its flats, vertices rounded to whole units."""
    half = size / 2
    cut = half * math.tan(math.pi / 8)
    corners = [(half, -cut), (half, cut), (cut, half), (-cut, half),
               (-half, cut), (-half, -cut), (-cut, -half), (cut, -half)]
    return [(cx + round(x), cy + round(y)) for x, y in corners]


def square(cx, cy, size):
    h = size // 2
    return [(cx - h, cy - h), (cx + h, cy - h), (cx + h, cy + h), (cx - h, cy + h)]


def span_at(polygon, y):
    """The whole-unit x range strictly inside a convex polygon on the row y, or None."""
    xs = []
    n = len(polygon)
    for i in range(n):
        (x1, y1), (x2, y2) = polygon[i], polygon[(i + 1) % n]
        if y1 == y2:
            continue
        if min(y1, y2) <= y <= max(y1, y2):
            xs.append(x1 + (x2 - x1) * (y - y1) / (y2 - y1))
    if len(xs) < 2:
        return None
    left, right = math.floor(min(xs)) + 1, math.ceil(max(xs)) - 1
    return (left, right) if left <= right else None


# ------------------------------------------------------------------------------------------
# The plot writer

class Plot:
    def __init__(self):
        self.lines = ["IN; IP 0,0,100,100; SC 0,100,0,100;"]
        self.pen_down = False

    def select_pen(self, pen):
        self.lift()
        self.lines.append(f"SP {pen};")

    def lift(self):
        if self.pen_down:
            self.lines.append("PU;")
            self.pen_down = False

    def move(self, point):
        self.lift()
        self.lines.append(f"PA {point[0]},{point[1]};")

    def draw(self, point):
        if not self.pen_down:
            self.lines.append("PD;")
            self.pen_down = True
        self.lines.append(f"PA {point[0]},{point[1]};")

    def path(self, points):
        """One pen-down run through the points."""
        self.move(points[0])
        for p in points[1:]:
            self.draw(p)

    def finish(self):
        self.lines.append("PU; SP 0; PA 0,0;")
        return "".join(line + "\n" for line in self.lines)


def hatch_rows(low, high, centre):
    """Fill rows between low and high (exclusive), on the pitch grid through `centre`."""
    first = centre - ((centre - low - 1) // HATCH_PITCH) * HATCH_PITCH
    return range(first, high, HATCH_PITCH)


def zigzag(rows):
    """Joins (y, left, right) fill rows into one boustrophedon path."""
    points = []
    for i, (y, left, right) in enumerate(rows):
        ends = [(left, y), (right, y)]
        points.extend(ends if i % 2 == 0 else ends[::-1])
    return points


def filled_pad(plot, polygon, centre):
    """The pad's outline, then horizontal fill strokes that include the row of its centre."""
    plot.path(polygon + [polygon[0]])
    ys = [y for _, y in polygon]
    rows = []
    for y in hatch_rows(min(ys), max(ys), centre[1]):
        span = span_at(polygon, y)
        if span:
            rows.append((y, *span))
    plot.path(zigzag(rows))


def filled_strip(plot, a, b):
    """A straight trace from a to b (horizontal or vertical) with square ends, filled by
    strokes along its length."""
    (x1, y1), (x2, y2) = a, b
    w = TRACE_HALF_WIDTH
    if y1 == y2:
        lo, hi = sorted((x1, x2))
        rows = [(y1 + d, lo - w, hi + w) for d in range(-w, w + 1, HATCH_PITCH)]
        plot.path(zigzag(rows))
    elif x1 == x2:
        lo, hi = sorted((y1, y2))
        cols = [(x1 + d, lo - w, hi + w) for d in range(-w, w + 1, HATCH_PITCH)]
        plot.path([(x, y) for (y, x) in zigzag(cols)])
    else:
        raise ValueError(f"trace segment {a}-{b} is neither horizontal nor vertical")


# ------------------------------------------------------------------------------------------
# The board: about 60 mm x 40 mm

OUTLINE = [(20, 20), (2380, 20), (2380, 1590), (20, 1590)]


def components():
    """(name, centre, pad shape, pad size, tool) for every pad, in drawing order."""
    pads = []

    def add(name, gx, gy, shape, size, tool):
        pads.append((name, grid(gx, gy), shape, size, tool))

    # IC1, DIP-8: pins 1-4 along the bottom row, 5-8 back along the top row (0.3 inch apart).
    for i in range(4):
        add(f"IC1.{i + 1}", 6 + i, 5, "square" if i == 0 else "octagon", 60, 1)
    for i in range(4):
        add(f"IC1.{i + 5}", 9 - i, 8, "octagon", 60, 1)
    # R1, R2 horizontal, 0.4 inch; R3 vertical.
    for name, gy in (("R1", 5), ("R2", 8)):
        add(f"{name}.1", 12, gy, "octagon", 60, 1)
        add(f"{name}.2", 16, gy, "octagon", 60, 1)
    add("R3.1", 19, 3, "octagon", 60, 1)
    add("R3.2", 19, 7, "octagon", 60, 1)
    # C1, C2: small capacitors, 0.2 inch.
    add("C1.1", 12, 11, "octagon", 56, 2)
    add("C1.2", 14, 11, "octagon", 56, 2)
    add("C2.1", 19, 10, "octagon", 56, 2)
    add("C2.2", 19, 12, "octagon", 56, 2)
    # J1: 1x6 pin header.
    for i in range(6):
        add(f"J1.{i + 1}", 3, 3 + i, "square" if i == 0 else "octagon", 70, 3)
    return pads


# Traces as Manhattan routes between pads, by pad name, with optional grid corners between.
ROUTES = [
    ("J1.1", [(3, 2), (6, 2)], "IC1.1"),
    ("J1.2", [(4.5, 4), (4.5, 6.5), (7, 6.5)], "IC1.2"),
    ("J1.3", [(2, 5), (2, 14), (12, 14)], "C1.1"),
    ("J1.5", [(5, 7), (5, 9.2), (6, 9.2)], "IC1.8"),
    ("J1.6", [(3, 10), (9, 10)], "IC1.5"),
    ("IC1.4", [], "R1.1"),
    ("IC1.5", [(9, 9.5), (12, 9.5)], "C1.1"),
    ("R2.1", [(11, 8)], "IC1.5"),
    ("R1.2", [], "R3.2"),
    ("R3.2", [], "C2.1"),
    ("R2.2", [(16, 10)], "C2.1"),
    ("R3.1", [(21, 3), (21, 12)], "C2.2"),
    ("C1.2", [(14, 13.5), (19, 13.5)], "C2.2"),
]


def manhattan(points):
    """Inserts a corner wherever two consecutive points differ in both x and y."""
    out = [points[0]]
    for p in points[1:]:
        q = out[-1]
        if q[0] != p[0] and q[1] != p[1]:
            out.append((p[0], q[1]))
        out.append(p)
    return out


def build_plot(pads):
    plot = Plot()
    plot.select_pen(2)
    by_name = {}
    for name, centre, shape, size, _ in pads:
        by_name[name] = centre
        polygon = square(*centre, size) if shape == "square" else octagon(*centre, size)
        filled_pad(plot, polygon, centre)
    for start, corners, end in ROUTES:
        points = manhattan([by_name[start]] + [grid(*c) for c in corners] + [by_name[end]])
        for a, b in zip(points, points[1:]):
            if a != b:
                filled_strip(plot, a, b)
    plot.select_pen(6)
    plot.path(OUTLINE + [OUTLINE[0]])
    return plot.finish()


def build_drill(pads):
    lines = ["%", "M48", "M72"]
    lines += [f"T{n:02d}C{d:.5f}" for n, d in sorted(TOOLS.items())]
    lines.append("%")
    for tool in sorted(TOOLS):
        lines.append(f"T{tool:02d}")
        for _, (x, y), _, _, t in pads:
            if t == tool:
                lines.append(f"X{drill_units(x)}Y{drill_units(y)}")
    lines.append("M30")
    return "".join(line + "\n" for line in lines)


# ------------------------------------------------------------------------------------------
# Self-checks: what the program relies on when it reads these files.

ALLOWED = {"IN", "IP", "SC", "SP", "PU", "PD", "PA"}


def check_plot(text):
    assert len(text.encode()) < MAX_PLOT_BYTES, "the plot has grown past its size budget"
    for command in (c.strip() for c in text.replace("\n", "").split(";")):
        if not command:
            continue
        assert command[:2] in ALLOWED, f"unexpected command {command!r}"
        assert len(command) + 1 <= 20, f"command {command!r} is longer than the reader keeps"
        if command.startswith("PA "):
            x, y = (int(v) for v in command[3:].split(","))
            assert x >= 0 and y >= 0, f"negative coordinate in {command!r}"


def check_drill(pads, text):
    # Read back at 98.425... drill units per pixel, each hole lands on its pad centre.
    factor = DRILL_UNITS_PER_INCH / UNITS_PER_INCH
    holes = [line for line in text.split("\n") if line.startswith("X")]
    assert len(holes) == len(pads)
    centres = sorted(c for _, c, _, _, _ in pads)
    read = sorted((round(int(h[1:h.index("Y")]) / factor), round(int(h[h.index("Y") + 1:]) / factor))
                  for h in holes)
    assert read == centres, "a drill position does not map back onto its pad centre"


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    pads = components()
    plot = build_plot(pads)
    drill = build_drill(pads)
    check_plot(plot)
    check_drill(pads, drill)
    for name, text in (("demo.plt", plot), ("demo.drl", drill)):
        with open(os.path.join(folder, name), "w", encoding="ascii", newline="\n") as out:
            out.write(text)
    print(f"demo.plt: {len(plot)} bytes, {len(plot.splitlines())} lines; "
          f"demo.drl: {len(pads)} holes")


if __name__ == "__main__":
    main()
