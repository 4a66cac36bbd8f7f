#!/usr/bin/env python3
"""How much of a plot's ink the full HPGL mode's output draws, for plots of other producers.

Run by hand on a build: python3 bench/producer-ink.py [BUILD_DIR] [PLOT ...]
(default: build/, every plot of ../shared/samples/other-hpgl-producers and kicad6-hpgl).

For each plot: `korvelin subtract --full-hpgl` with no mask, its exit code and the commands it
reports not drawn; then hp2xx (Debian's plain HPGL rasteriser, an interpreter of its own) draws
the plot and the output into the same window of plotter units, and the share of the plot's ink
pixels with ink of the output within one pixel is printed. hp2xx scales user units by its own
default scaling points and draws labels in its own font, so plots that rely on either (gnuplot's)
are compared against Korvelin's own drawing of the plot (`--dump`) instead.
"""
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SAMPLES = ROOT.parent / "shared" / "samples"
# gnuplot's plots (user units on the plotter's default scaling points, labels) and plotutils' (a
# plot size that hp2xx scales the page to): compared against Korvelin's own drawing.
OWN_REFERENCE = ("hpgl-lines.hpgl", "pcl5-filledcurve.pcl", "plot-pads.hpgl")
# hp2xx's pixels at 102 dpi, 40 plotter units a millimetre.
DPI = 102
PIXELS_PER_UNIT = DPI / 25.4 / 40


def bmp_size(path):
    head = path.read_bytes()[:26]
    return struct.unpack_from("<ii", head, 18)


def read_bmp_ink(path):
    data = path.read_bytes()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    row_size = (width * 3 + 3) // 4 * 4
    ink = set()
    for y in range(height):
        row = data[offset + (height - 1 - y) * row_size: offset + (height - 1 - y) * row_size + 3 * width]
        if row.count(255) == len(row):
            continue
        for x in range(width):
            if row[3 * x: 3 * x + 3] != b"\xff\xff\xff":
                ink.add((x, y))
    return ink


def read_pnm_ink(path):
    data = path.read_bytes()
    fields, pos = [], 0
    while len(fields) < (3 if data[:2] == b"P4" else 4):
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    ink = set()
    if fields[0] == b"P4":
        row_size = (width + 7) // 8
        for y in range(height):
            row = data[pos + y * row_size: pos + (y + 1) * row_size]
            for x in range(width):
                if row[x // 8] >> (7 - x % 8) & 1:
                    ink.add((x, y))
    else:
        for y in range(height):
            for x in range(width):
                p = pos + 3 * (y * width + x)
                if data[p:p + 3] != b"\xff\xff\xff":
                    ink.add((x, y))
    return ink


def coverage(source, output):
    if not source:
        return 0.0
    near = 0
    for x, y in source:
        if any((x + dx, y + dy) in output for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
            near += 1
    return near / len(source)


def hp2xx(plot, width, height, out):
    # About one pixel per 10 plotter units (0.25 mm) over a window of the plot's own size.
    subprocess.run(["hp2xx", "-q", "-m", "pbm", "-d", str(DPI), "-x", "0", "-X", str(width), "-y", "0", "-Y",
                    str(height), "-w", str(width / 40), "-h", str(height / 40), "-f", str(out), str(plot)],
                   check=True, capture_output=True)
    return read_pnm_ink(out)


def measure(korvelin, plot, work):
    dump = work / "dump"
    dump.mkdir(exist_ok=True)
    out = work / "out.plt"
    run = subprocess.run([str(korvelin), "subtract", "--full-hpgl", "--dump", str(dump), "-o", str(out), str(plot)],
                         capture_output=True, text=True)
    skipped = [line for line in run.stderr.splitlines() if "not drawn" in line]
    width, height = bmp_size(dump / "source.bmp")
    source = None
    reference = "hp2xx"
    if plot.name not in OWN_REFERENCE:
        try:
            source = hp2xx(plot, width, height, work / "source.pbm")
        except subprocess.CalledProcessError as failure:
            reference = f"hp2xx failed ({failure.returncode}): korvelin --dump"
    else:
        reference = "korvelin --dump"
    if source is None:
        # Korvelin's drawing of the plot, at one pixel per 10 plotter units as hp2xx draws.
        source = {(int(x * PIXELS_PER_UNIT), int(y * PIXELS_PER_UNIT)) for x, y in read_bmp_ink(dump / "source.bmp")}
    written = hp2xx(out, width, height, work / "output.pbm")
    share = coverage(source, written)
    print(f"{plot.name:40} exit {run.returncode}  {'; '.join(skipped) or 'nothing skipped':40} "
          f"ink {100 * share:6.2f} % of {len(source)} px ({reference})")


def main():
    build = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "build"
    plots = [Path(p) for p in sys.argv[2:]] or sorted(
        [*(SAMPLES / "other-hpgl-producers").glob("*.hpgl"), *(SAMPLES / "other-hpgl-producers").glob("*.pcl"),
         *(SAMPLES / "kicad6-hpgl").glob("*/*.plt")])
    korvelin = build / "src" / "app" / "korvelin"
    for plot in plots:
        with tempfile.TemporaryDirectory() as work:
            measure(korvelin, plot, Path(work))


if __name__ == "__main__":
    main()
