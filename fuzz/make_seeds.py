#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets from the demo board and the tests' fixtures.

Each HPGL and drill seed starts with the flag byte the targets read (arc mode and full HPGL mode; source loaded,
CheckBox4 and hole shape). Run from anywhere; writes into fuzz/corpus/<target>/.
"""
import ast
import hashlib
import re
import struct
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
MAX_LEN = 8192


def save(target, data):
    out = CORPUS / target
    out.mkdir(parents=True, exist_ok=True)
    (out / hashlib.sha1(data).hexdigest()[:16]).write_bytes(data)


def string_literals(paths, keep):
    """The C++ string literals of the test sources that look like input for a reader."""
    found = set()
    for path in paths:
        for lit in re.findall(r'"((?:[^"\\\n]|\\.)*)"', path.read_text(errors="replace")):
            try:
                text = ast.literal_eval('"' + lit + '"')
            except (SyntaxError, ValueError):
                continue
            if keep(text):
                found.add(text.encode("latin-1", "replace"))
    return found


def chunks(data, size):
    for start in range(0, len(data), size):
        yield data[start:start + size]


def hpgl_seeds():
    demo = (ROOT / "samples" / "demo.plt").read_bytes()
    pieces = list(chunks(demo, MAX_LEN - 1))
    pieces += string_literals((ROOT / "tests" / "hpgl").glob("*.*"), lambda t: ";" in t and len(t) > 3)
    pieces.append(b"IN;SP1;PU0,0;PD100,0,100,100;AA50,50,90;PU;")
    # Full HPGL: parameter forms, relative moves, circles, rectangles and polygons with fills.
    pieces += [
        b"IN;VS20;PU;PA;SP1;\nPT 0.1;\nPU;\nPA 300,300;PD;PM 0;\nPA 100,100;PA 100,300;PA 300,300;PM 2; FP; EP;\n",
        b"IN;PT0;PU;PA2819,3438;PD;PU;PA1832,2391;PD;PU;\r\n",
        b"IN;PU;PA 200,200;PM 0; PA 170,200;CI 30;PM 2; FP; EP;PU;PA;SP0;",
        b"IN;pa 10 20 30 40;PU 1,2,3,4;PR -5.5,7,10,0;PD;AR 20,0,-90;ER 30,30;RR 20,10;EA 0,0;RA 5,5;",
        b"IN;PU;PA 0,0;PM0;PD;PA 400,0,400,400,0,400,0,0;PM1;PU;PA 100,100;PD;PA 300,100,300,300,"
        b"100,300,100,100;PM2;FP1;FP0;EP;IP 0,0,100,100;SC 0,100,0,100;PW 0.5;FT 1;RO 0;LB x;",
    ]
    # Full HPGL as plotting programs write it: escapes, PCL wrappers, labels, user units, rotation,
    # encoded polylines, wedges and commands that run into the next mnemonic.
    pieces += [
        b"\x1b.Y\n\x1b.I81;;17:\x1b.N;19:\x1b.M500:\nIN;SC0,10000,0,7500;SR0.2,0.4;DI0,1;PU;PA195,120;"
        b"LB-1\x03PUSP0;\x1b.Z",
        b"\x1bE\x1b&l1X\x1b%0BINNP8SP1;DI0,1DI1,0PU;PE<=oA\xd5\nS\xc2\xbf;LO8PE<ZV\xc3;LB 0\x03"
        b"\x1b%0A\x1b*b3Wabc\x1bE",
        b"BP;IN;PS10668;IP0,0,8128,8128;SC0,10000,0,10000;WU1;SP1;PA3775,4100;FT2;WG75,0,360;CI75;"
        b"EW75,0,90;RO90;PA10,10;PD;PA20,20;",
        b"IN;AA 5944,4565,180,5PU;DT#,1;LBab#CP2,1;CP;SI0.1,0.2;LO5;LBx\r\ny\x03EC;PG1;EC1;OE",
    ]
    for piece in pieces:
        for mode in (0, 1, 2):
            save("hpgl", bytes([mode]) + piece)


def excellon_seeds():
    worked = "".join(line + "\r\n" for line in [
        "%", "M48", "M72", "T01C0.0236", "T02C0.0400", "%", "T01", "X50000Y25000",
        "X60000Y25000", "T02", "X80000Y40000", "M30"]).encode()
    pieces = [(ROOT / "samples" / "demo.drl").read_bytes(), worked]
    pieces += string_literals((ROOT / "tests" / "drill").glob("*.*"),
                              lambda t: ("T" in t and "C" in t) or ("X" in t and "Y" in t and len(t) > 6))
    for piece in pieces:
        for flags in (0, 7):
            save("excellon", bytes([flags]) + piece[:MAX_LEN - 1])


def bmp(width, height, bits, rows, compression=0, top_down=False, palette=b""):
    """A BITMAPINFOHEADER picture; `rows` is the pixel data as stored."""
    offset = 14 + 40 + len(palette)
    h = -height if top_down else height
    info = struct.pack("<IiiHHIIiiII", 40, width, h, 1, bits, compression, len(rows), 2835, 2835,
                       len(palette) // 4, 0)
    head = b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset)
    return head + info + palette + rows


def padded(row):
    return row + b"\0" * (-len(row) % 4)


def bmp_seeds():
    w, h = 7, 5
    grey = b"".join(bytes([i, i, i, 0]) for i in range(256))
    def rows(pixel_bytes):
        return b"".join(padded(b"".join(pixel_bytes(x, y) for x in range(w))) for y in range(h))

    save("bmp", bmp(w, h, 24, rows(lambda x, y: bytes([x * 30, y * 50, 200]))))
    save("bmp", bmp(w, h, 24, rows(lambda x, y: b"\xff\xff\xff"), top_down=True))
    save("bmp", bmp(w, h, 32, rows(lambda x, y: bytes([x, y, 9, 0]))))
    save("bmp", bmp(w, h, 16, rows(lambda x, y: struct.pack("<H", x * 1000 + y))))
    save("bmp", bmp(w, h, 8, b"".join(padded(bytes(range(y, y + w))) for y in range(h)), palette=grey))
    save("bmp", bmp(w, h, 4, b"".join(padded(bytes([0x12, 0x34, 0x56, 0x70])) for _ in range(h)),
                    palette=grey[:64]))
    save("bmp", bmp(w, h, 1, b"".join(padded(bytes([0b10101010])) for _ in range(h)), palette=grey[:8]))
    rle8 = b"".join(bytes([w, y]) + b"\0\0" for y in range(h)) + b"\0\1"
    save("bmp", bmp(w, h, 8, rle8, compression=1, palette=grey))
    rle4 = b"".join(bytes([w, 0x12]) + b"\0\0" for _ in range(h)) + b"\0\1"
    save("bmp", bmp(w, h, 4, rle4, compression=2, palette=grey[:64]))
    save("bmp", b"")


def gerber_seeds():
    header = b"%FSLAX33Y33*%\n%MOMM*%\n"
    pieces = [
        # As KiCad writes a copper layer: attributes, a macro, pads, tracks, arcs and a zone.
        "%TF.GenerationSoftware,KiCad,Pcbnew,6.0*%\n%TF.FileFunction,Copper,L1,Top*%\n%FSLAX46Y46*%\n"
        "G04 Gerber Fmt 4.6*\n%MOMM*%\n%LPD*%\nG01*\n%AMRoundRect*\n0 Rectangle with rounded corners*\n"
        "4,1,4,$2,$3,$4,$5,$6,$7,$8,$9,$2,$3,0*\n1,1,$1+$1,$2,$3*\n1,1,$1+$1,$4,$5*\n1,1,$1+$1,$6,$7*\n"
        "1,1,$1+$1,$8,$9*\n20,1,$1+$1,$2,$3,$4,$5,0*\n20,1,$1+$1,$6,$7,$8,$9,0*\n%\n"
        "%TA.AperFunction,SMDPad,CuDef*%\n%ADD10RoundRect,0.25X-1X-1X1X-1X1X1X-1X1X0*%\n%TD*%\n"
        "%ADD11C,0.25*%\n%ADD12R,1.5X1*%\n%ADD13O,1X2X0.5*%\nD10*\nX1000000Y1000000D03*\nD12*\nX3000000Y1000000D03*\n"
        "D13*\nX5000000Y1000000D03*\nD11*\nX1000000Y1000000D02*\nX3000000Y3000000D01*\nG75*\n"
        "G03X5000000Y3000000I1000000J0D01*\nG01*\n%LPC*%\nX4000000Y4000000D03*\n%LPD*%\nG36*\n"
        "X0Y5000000D02*\nX6000000Y5000000D01*\nG02X6000000Y7000000I0J1000000D01*\nX0Y7000000D01*\n"
        "X0Y5000000D01*\nG37*\n%SRX2Y2I7J7*%\nD12*\nX0Y0D03*\n%SR*%\n%ABD20*%\nD11*\nX0Y0D03*\n%AB*%\n"
        "D20*\nX9000000Y9000000D03*\nM02*\n",
    ]
    pieces += [header + t for t in string_literals((ROOT / "tests" / "gerber").glob("*.*"),
                                                   lambda t: "D0" in t or "%AM" in t or "%AD" in t)]
    for piece in pieces:
        save("gerber", (piece.encode() if isinstance(piece, str) else piece)[:MAX_LEN])


if __name__ == "__main__":
    hpgl_seeds()
    excellon_seeds()
    gerber_seeds()
    bmp_seeds()
