// The platform rasters and canvases: sizing, copies, scan lines, lines, wide pens, filled
// boxes and rectangle copies with the modes SRCCOPY and SRCAND.
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Errors.h"
#include "platform/LayerImage.h"

#include <gtest/gtest.h>

#include <set>

namespace korvelin {
namespace {

using Pixels = std::set<std::pair<int, int>>;

// Goes by colour alone: a pixel drawn in White does not show up here. Comparing the returned set
// with an expected one catches missing pixels and stray ones at once.
Pixels coloured(const Bitmap& b)
{
    Pixels out;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != White)
                out.insert({x, y});
    return out;
}

// --- Bitmap -----------------------------------------------------------------------------------

TEST(Bitmap, NewRasterIsEmpty)
{
    Bitmap b;
    EXPECT_EQ(b.width(), 0);
    EXPECT_EQ(b.height(), 0);
    EXPECT_TRUE(b.empty());
}

TEST(Bitmap, SizingMakesEveryPixelWhite)
{
    Bitmap b(5, 3);
    EXPECT_EQ(b.width(), 5);
    EXPECT_EQ(b.height(), 3);
    for (int y = 0; y < 3; ++y) {
        const std::uint8_t* row = b.scanLine(y);
        // Five pixels of three bytes give 15 bytes to look at in a row.
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(row[i], 0xFF);
    }
    b.setPixel(1, 1, Black);
    b.setSize(4, 4);  // a new size is white again
    EXPECT_TRUE(coloured(b).empty());
    // Each call changes one side and keeps the other, so the two together end at 6 x 2.
    b.setWidth(6);
    b.setHeight(2);
    EXPECT_EQ(b.width(), 6);
    EXPECT_EQ(b.height(), 2);
    EXPECT_TRUE(coloured(b).empty());
}

TEST(Bitmap, PixelsAreStoredBlueGreenRed)
{
    Bitmap b(3, 2);
    // A pixel takes three bytes, so column 2 starts at byte 2 * 3 = 6 of its row. The three parts
    // differ so that a swapped order would show.
    b.setPixel(2, 1, rgb(10, 20, 30));
    const std::uint8_t* row = b.scanLine(1);
    EXPECT_EQ(row[6], 30);  // blue
    EXPECT_EQ(row[7], 20);  // green
    EXPECT_EQ(row[8], 10);  // red
    EXPECT_EQ(b.pixel(2, 1), rgb(10, 20, 30));
    EXPECT_EQ(redOf(Blue), 0);
    EXPECT_EQ(blueOf(Blue), 255);
}

TEST(Bitmap, PixelsOutsideAreWhiteAndWritesThereAreClipped)
{
    Bitmap b(3, 3);
    // Each of the four writes misses the raster by one pixel on a different side; for a width of
    // 3, column 3 is the first one outside.
    b.setPixel(-1, 0, Black);
    b.setPixel(3, 0, Black);
    b.setPixel(0, 3, Black);
    b.setPixel(0, -1, Black);
    EXPECT_TRUE(coloured(b).empty());
    EXPECT_EQ(b.pixel(-1, -1), White);
    EXPECT_EQ(b.pixel(3, 3), White);
}

TEST(Bitmap, CopiesShareTheirPixelsUntilWrittenThenAreIndependent)
{
    Bitmap a(4, 4);
    a.setPixel(0, 0, Green);
    // Copying takes over the pixels without duplicating them, so a and b are equal and shared
    // until one of them is written.
    Bitmap b = a;
    EXPECT_TRUE(b.sharesPixelsWith(a));
    EXPECT_TRUE(b == a);

    // The first write gives b pixels of its own. They start as what it shared, so the Green at (0,
    // 0) stays, while a still has White at (1, 1).
    b.setPixel(1, 1, Black);
    EXPECT_FALSE(b.sharesPixelsWith(a));
    EXPECT_EQ(a.pixel(1, 1), White);
    EXPECT_EQ(b.pixel(1, 1), Black);
    EXPECT_EQ(b.pixel(0, 0), Green);
    EXPECT_FALSE(b == a);

    // Writing to the original leaves the copy alone as well.
    Bitmap c = a;
    a.setPixel(3, 3, Black);
    EXPECT_FALSE(c.sharesPixelsWith(a));
    EXPECT_EQ(c.pixel(3, 3), White);

    // Row access for writing separates the copies, too.
    Bitmap d = a;
    // d is not const, so this is the row access for writing. The separation has to happen before
    // the byte is stored, or row 2 of a would change with it; byte 0 belongs to pixel (0, 2),
    // which is checked below.
    d.scanLine(2)[0] = 0;
    EXPECT_FALSE(d.sharesPixelsWith(a));
    EXPECT_EQ(a.pixel(0, 2), White);
}

TEST(Bitmap, ReadingDoesNotSeparateCopies)
{
    Bitmap a(4, 4);
    // b is const so that scanLine picks the overload for reading. On a raster that is not const
    // the same call counts as access for writing and would end the sharing.
    const Bitmap b = a;
    (void)b.scanLine(0);
    (void)b.pixel(1, 1);
    EXPECT_TRUE(b.sharesPixelsWith(a));
}

TEST(Bitmap, ImageTakesAnIndependentCopy)
{
    Bitmap raster(6, 5);
    LayerImage image;
    // Set before the assignment, so that the image takes the 6 x 5 of the raster it is given.
    image.setAutoSize(true);
    image.assign(raster);
    EXPECT_EQ(image.width(), 6);
    EXPECT_EQ(image.height(), 5);
    // Assigning shares the pixels at first; independence comes from the writes below, one through
    // the image's canvas and one to the raster, each of which must leave the other side as it was.
    EXPECT_TRUE(image.picture().sharesPixelsWith(raster));
    image.canvas().setPixel(2, 2, Black);
    EXPECT_EQ(raster.pixel(2, 2), White);
    raster.setPixel(3, 3, Black);
    EXPECT_EQ(image.picture().pixel(3, 3), White);
    EXPECT_EQ(image.picture().pixel(2, 2), Black);
}

TEST(Bitmap, ScanLineOutOfRangeThrows)
{
    Bitmap b(4, 3);
    // A const view of the same raster, so that the loop tests both overloads of scanLine.
    const Bitmap& cb = b;
    // For a height of 3 the valid rows are 0 to 2: -1 and 3 are the nearest wrong ones on either
    // side, 1000 is far off.
    for (int row : {-1, 3, 1000}) {
        try {
            b.scanLine(row);
            // Reached when nothing was thrown; FAIL ends the test here, so the remaining rows are
            // not tried.
            FAIL() << "row " << row;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Scan line index out of range");
        }
        EXPECT_THROW(cb.scanLine(row), Error);
    }
    EXPECT_NO_THROW(b.scanLine(0));
    EXPECT_NO_THROW(b.scanLine(2));
    // A raster without a size has no rows, so even row 0 is out of range.
    Bitmap empty;
    EXPECT_THROW(empty.scanLine(0), Error);
}

TEST(Bitmap, HugeRastersAreRefused)
{
    Bitmap b(2, 2);
    try {
        // Only the side is at fault here: 40000 x 10 pixels of three bytes are 1.2 million bytes,
        // far below the limit on the total.
        b.setSize(40000, 10);
        FAIL();
    } catch (const RasterTooLarge& e) {
        EXPECT_STREQ(e.what(), "Raster too large: 40000 \u00d7 10 pixels");
    }
    // The size is checked before anything is changed, so a refused setSize leaves the raster as it
    // was.
    EXPECT_EQ(b.width(), 2);                                        // unchanged
    // Each side would pass by itself, but 30000 * 30000 * 3 = 2,700,000,000 bytes, while 1 GiB is
    // 1,073,741,824.
    EXPECT_THROW(Bitmap::checkSize(30000, 30000), RasterTooLarge);  // beyond 1 GiB
    EXPECT_NO_THROW(Bitmap::checkSize(32767, 100));
}

// --- Canvas lines -----------------------------------------------------------------------------

TEST(Canvas, LineToExcludesTheEndPoint)
{
    Bitmap b(10, 10);
    Canvas c(&b);
    c.pen.color = Black;
    c.moveTo(1, 1);
    c.lineTo(5, 1);
    EXPECT_EQ(coloured(b), (Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
    // The pen moves to the end point although that pixel was not drawn. A lineTo that follows
    // starts there and sets it, so joined lines draw each joint once.
    EXPECT_EQ(c.penPos(), (Point{5, 1}));

    Bitmap v(10, 10);
    Canvas cv(&v);
    // No pen is set up here, so this also relies on the default pen being visible on white. The
    // line runs upwards from 7 to 4: the pixel left out is the one at the end of the movement, not
    // the one with the larger coordinate.
    cv.moveTo(2, 7);
    cv.lineTo(2, 4);
    EXPECT_EQ(coloured(v), (Pixels{{2, 7}, {2, 6}, {2, 5}}));

    Bitmap d(10, 10);
    Canvas cd(&d);
    cd.moveTo(0, 0);
    // A diagonal sets one pixel a step, so three steps give three pixels and (3, 3) is left out.
    cd.lineTo(3, 3);
    EXPECT_EQ(coloured(d), (Pixels{{0, 0}, {1, 1}, {2, 2}}));
}

TEST(Canvas, OneUnitLineWithAThinPenSetsExactlyItsStart)
{
    // Widths 0 and 1 both mean a pen of one pixel, and both leave out the end point.
    for (int width : {0, 1}) {
        Bitmap b(5, 5);
        Canvas c(&b);
        c.pen.width = width;
        c.pen.color = Blue;
        c.moveTo(2, 3);
        c.lineTo(3, 3);
        EXPECT_EQ(coloured(b), (Pixels{{2, 3}})) << width;
        EXPECT_EQ(b.pixel(2, 3), Blue);
    }
}

TEST(Canvas, LineToTheSamePointDrawsNothing)
{
    Bitmap b(5, 5);
    Canvas c(&b);
    c.moveTo(2, 2);
    // Start and end coincide, and the end point is left out, so no pixel remains.
    c.lineTo(2, 2);
    EXPECT_TRUE(coloured(b).empty());
}

TEST(Canvas, LinesAreClippedToTheRaster)
{
    Bitmap b(5, 5);
    Canvas c(&b);
    c.moveTo(-3, 2);
    // The line passes through columns -3 to 9; the raster has columns 0 to 4, and those are the
    // ones set.
    c.lineTo(10, 2);
    EXPECT_EQ(coloured(b), (Pixels{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}));
}

TEST(Canvas, NegativePenWidthIsIgnored)
{
    // Pen settings need no raster, so this canvas is made without one. Going through setPenWidth
    // matters: pen.width is a plain field that other tests assign directly.
    Canvas c;
    c.setPenWidth(4);
    c.setPenWidth(-1);
    EXPECT_EQ(c.pen.width, 4);
    c.setPenWidth(0);
    EXPECT_EQ(c.pen.width, 0);
}

TEST(Canvas, WidePenFootprintIsRoundAndSymmetric)
{
    for (int width = 2; width <= 15; ++width) {
        const std::vector<Point>& f = Canvas::roundFootprint(width);
        std::set<std::pair<int, int>> offsets;
        for (const Point& p : f)
            offsets.insert({p.x, p.y});
        // The set drops duplicates, so equal sizes prove that the footprint lists no offset twice.
        EXPECT_EQ(offsets.size(), f.size()) << "no offset twice";
        EXPECT_TRUE(offsets.count({0, 0})) << width;
        for (const auto& [x, y] : offsets) {
            // Mirroring left-right, top-bottom and across the diagonal together give the full
            // eightfold symmetry.
            EXPECT_TRUE(offsets.count({-x, y})) << width;
            EXPECT_TRUE(offsets.count({x, -y})) << width;
            EXPECT_TRUE(offsets.count({y, x})) << width;
            // This is x * x + y * y <= (width / 2) squared, multiplied by 4 to stay in whole
            // numbers for odd widths. For width 5, offset (2, 1) gives 20 <= 25 and may be in; (2,
            // 2) gives 32 and may not.
            EXPECT_LE(4 * (x * x + y * y), width * width) << "inside the disc of diameter " << width;
        }
        // The disc reaches its radius along both axes.
        EXPECT_TRUE(offsets.count({width / 2, 0})) << width;
        // The division drops the half: widths 4 and 5 both reach 2 pixels from the centre.
        EXPECT_TRUE(offsets.count({0, -(width / 2)})) << width;
    }
}

TEST(Canvas, WidePenDotIsSymmetricAroundTheOneUnitSegment)
{
    for (int width : {2, 3, 5, 8}) {
        // Large enough that no stroke is clipped: width 8 reaches 4 pixels, so its pixels lie
        // between 16 and 25.
        Bitmap b(40, 40);
        Canvas c(&b);
        c.pen.width = width;
        c.pen.color = Black;
        c.moveTo(20, 20);
        c.lineTo(21, 20);
        const Pixels dot = coloured(b);
        EXPECT_FALSE(dot.empty());
        EXPECT_TRUE(dot.count({20, 20}));
        EXPECT_TRUE(dot.count({21, 20}));  // the end point belongs to a wide stroke
        for (const auto& [x, y] : dot) {
            // The stroke joins columns 20 and 21, so its axis lies at 20.5 and column x mirrors to
            // 41 - x: 19 goes with 22. All of it lies along row 20, so row y mirrors to 40 - y.
            EXPECT_TRUE(dot.count({41 - x, y})) << "mirror across x = 20.5, width " << width;
            EXPECT_TRUE(dot.count({x, 40 - y})) << "mirror across y = 20, width " << width;
        }
        // Exactly the union of the footprint at both ends.
        Pixels expected;
        // Width 2 as an example: the footprint is the centre and its four neighbours. Set at (20,
        // 20) and (21, 20) the two crosses share two pixels, so the dot has 5 + 5 - 2 = 8.
        for (const Point& p : Canvas::roundFootprint(width)) {
            expected.insert({20 + p.x, 20 + p.y});
            expected.insert({21 + p.x, 20 + p.y});
        }
        EXPECT_EQ(dot, expected);
    }
}

TEST(Canvas, WidePenIsClippedAtTheEdge)
{
    Bitmap b(4, 4);
    Canvas c(&b);
    // Width 5 reaches 2 pixels from each end, so part of the stroke falls at negative coordinates.
    // Pixel (3, 3) is three rows below the line and stays white.
    c.pen.width = 5;
    c.moveTo(0, 0);
    EXPECT_NO_THROW(c.lineTo(1, 0));
    EXPECT_TRUE(coloured(b).count({0, 0}));
    EXPECT_EQ(b.pixel(3, 3), White);
}

// --- FillRect ---------------------------------------------------------------------------------

TEST(Canvas, FillRectExcludesRightAndBottom)
{
    Bitmap b(8, 8);
    Canvas c(&b);
    c.brush.color = Green;
    // Columns 1 to 3 and rows 2 to 4 are filled, nine pixels in all.
    c.fillRect(1, 2, 4, 5);
    Pixels expected;
    for (int y = 2; y < 5; ++y)
        for (int x = 1; x < 4; ++x)
            expected.insert({x, y});
    EXPECT_EQ(coloured(b), expected);
    EXPECT_EQ(b.pixel(1, 2), Green);
    EXPECT_EQ(b.pixel(4, 2), White);
    EXPECT_EQ(b.pixel(1, 5), White);
}

TEST(Canvas, FillRectWithSwappedCornersAndClipping)
{
    Bitmap b(5, 5);
    Canvas c(&b);
    c.brush.color = Black;
    // The corners are put in order first, giving 2 to 4 by 1 to 3, and then the right and bottom
    // edges are left out. Leaving out the second corner as given would lose column 2 and row 1
    // instead.
    c.fillRect(4, 3, 2, 1);  // corners given the other way round
    EXPECT_EQ(coloured(b), (Pixels{{2, 1}, {3, 1}, {2, 2}, {3, 2}}));

    Bitmap whole(5, 5);
    Canvas cw(&whole);
    cw.brush.color = Black;
    cw.fillRect(-10, -10, 100, 100);
    EXPECT_EQ(coloured(whole).size(), 25u);

    Bitmap none(5, 5);
    Canvas cn(&none);
    cn.brush.color = Black;
    cn.fillRect(2, 2, 2, 4);  // zero width
    cn.fillRect(6, 6, 9, 9);  // outside
    EXPECT_TRUE(coloured(none).empty());
}

// --- CopyRect ---------------------------------------------------------------------------------

// A source whose every pixel is distinct: red = x, green = y, blue = 7.
Bitmap numberedSource(int width, int height)
{
    // Red and green hold the coordinates in one byte each, so pixels are distinct for sides up to
    // 256. With blue at 7 no pixel is White, and a copied pixel tells where it came from.
    Bitmap s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.setPixel(x, y, rgb(std::uint8_t(x), std::uint8_t(y), 7));
    return s;
}

TEST(Canvas, CopyRectSrcCopyWithOffsets)
{
    const Bitmap source = numberedSource(6, 6);
    Bitmap dest(8, 8);
    Canvas c(&dest);
    c.copyMode = CopyMode::SrcCopy;
    // Destination (2..4, 3..4) takes source (1..3, 1..2).
    c.copyRect(2, 3, 5, 5, source, 1, 1, 4, 3);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 3 && y < 5;
            // The offsets are 2 - 1 = 1 across and 3 - 1 = 2 down, so destination (4, 4) takes
            // source (3, 2) and must have red 3 and green 2.
            const Color expected = inside ? rgb(std::uint8_t(x - 1), std::uint8_t(y - 2), 7) : White;
            EXPECT_EQ(dest.pixel(x, y), expected) << x << "," << y;
        }
}

TEST(Canvas, CopyRectIsClippedToBothRasters)
{
    const Bitmap source = numberedSource(4, 4);
    Bitmap dest(6, 6);
    // Black shows which pixels were left alone. It also shows that a canvas copies plainly when no
    // mode is set, because an AND onto black would give black.
    dest.fill(Black);
    Canvas c(&dest);
    // A layer shifted by (-2, 3): destination (x, y) takes source (x + 2, y - 3).
    c.copyRect(-2, 3, 2, 7, source, 0, 0, 4, 4);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const int sx = x + 2;
            const int sy = y - 3;
            // Source columns 2 and 3 land in destination columns 0 and 1, and source rows 0 to 2
            // in rows 3 to 5. Source row 3 would land in row 6, below the raster.
            const bool copied = x < 2 && y >= 3 && sx < 4 && sy < 4;
            const Color expected = copied ? rgb(std::uint8_t(sx), std::uint8_t(sy), 7) : Black;
            EXPECT_EQ(dest.pixel(x, y), expected) << x << "," << y;
        }

    // A source rectangle reaching past the source raster leaves those destination pixels alone.
    Bitmap d2(6, 6);
    Canvas c2(&d2);
    c2.copyRect(0, 0, 6, 6, source, 2, 2, 8, 8);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // The source has nothing past column and row 3, so of the 6 x 6 pixels asked for, the
            // 2 x 2 from (2, 2) to (3, 3) arrive, unstretched.
            const bool copied = x < 2 && y < 2;
            EXPECT_EQ(d2.pixel(x, y), copied ? rgb(std::uint8_t(x + 2), std::uint8_t(y + 2), 7) : White)
                << x << "," << y;
        }

    // Wholly outside: nothing changes, nothing throws.
    Bitmap d3(6, 6);
    Canvas c3(&d3);
    // First the destination rectangle lies outside its raster, then the source rectangle does.
    c3.copyRect(10, 10, 14, 14, source, 0, 0, 4, 4);
    c3.copyRect(0, 0, 4, 4, source, 10, 10, 14, 14);
    EXPECT_TRUE(coloured(d3).empty());
}

TEST(Canvas, CopyRectSrcAndCombinesByteWise)
{
    Bitmap source(3, 3);
    source.fill(rgb(252, 0x0F, 0xF0));
    Bitmap dest(3, 3);
    dest.fill(rgb(251, 0xFF, 0x3C));
    Canvas c(&dest);
    c.copyMode = CopyMode::SrcAnd;
    c.copyRect(1, 1, 3, 3, source, 0, 0, 2, 2);
    // 251 & 252 = 248: the red byte of the AND lies below 250, so the pixel is mask.
    EXPECT_EQ(redOf(dest.pixel(1, 1)), 248);
    // Byte by byte: 251 & 252 = 248, 0xFF & 0x0F = 0x0F and 0x3C & 0xF0 = 0x30.
    EXPECT_EQ(dest.pixel(2, 2), rgb(248, 0x0F, 0x30));
    EXPECT_EQ(dest.pixel(0, 0), rgb(251, 0xFF, 0x3C));  // outside the rectangle: unchanged
    EXPECT_EQ(dest.pixel(0, 2), rgb(251, 0xFF, 0x3C));

    // White ANDed with anything is that thing; anything ANDed with white is itself.
    Bitmap white(3, 3);
    Canvas cw(&white);
    cw.copyMode = CopyMode::SrcAnd;
    cw.copyRect(0, 0, 3, 3, source, 0, 0, 3, 3);
    EXPECT_TRUE(white == source);
    Bitmap plain(3, 3);
    plain.fill(Green);
    Canvas cp(&plain);
    cp.copyMode = CopyMode::SrcAnd;
    // The source is a temporary white raster that is gone after this statement; the result read
    // below has to stand without it.
    cp.copyRect(0, 0, 3, 3, Bitmap(3, 3), 0, 0, 3, 3);
    EXPECT_EQ(plain.pixel(1, 1), Green);
}

TEST(Canvas, CopyRectDoesNotWriteTheSourcesOtherCopies)
{
    Bitmap source = numberedSource(4, 4);
    Bitmap dest = Bitmap(4, 4);
    const Bitmap destCopy = dest;  // shares dest's pixels
    Canvas c(&dest);
    // dest shares its pixels with destCopy at this point, so the copy must not write into them:
    // destCopy has to stay white.
    c.copyRect(0, 0, 4, 4, source, 0, 0, 4, 4);
    EXPECT_TRUE(dest == source);
    EXPECT_TRUE(coloured(destCopy).empty());
}

// A copy over the whole raster, or an AND over a white one, takes the source's pixels without
// copying them; either raster drawn on afterwards leaves the other as it was.
TEST(Canvas, WholeRasterCopyOrAndOntoWhiteSharesTheSourcePixels)
{
    for (CopyMode mode : {CopyMode::SrcCopy, CopyMode::SrcAnd}) {
        const Bitmap source = numberedSource(5, 4);
        // A new raster is white, which makes the AND give exactly the source. That is why both
        // modes can end up sharing here.
        Bitmap dest(5, 4);
        Canvas c(&dest);
        c.copyMode = mode;
        c.copyRect(0, 0, 5, 4, source, 0, 0, 5, 4);
        EXPECT_TRUE(dest.sharesPixelsWith(source));
        EXPECT_TRUE(dest == source);
        dest.setPixel(0, 0, Green);
        EXPECT_NE(source.pixel(0, 0), Green);
        // The source is compared with a newly built one, so a change to any of its pixels through
        // dest would show, not just one at (0, 0).
        EXPECT_TRUE(numberedSource(5, 4) == source);
    }
}

TEST(Canvas, PartialOrNonWhiteCopiesStillCopy)
{
    const Bitmap source = numberedSource(5, 4);
    Bitmap shifted(5, 4);
    Canvas c(&shifted);
    // The rectangle ends at column 6 of a raster 5 wide, so source columns 0 to 3 fill columns 1
    // to 4, the last source column is clipped, and column 0 keeps its white. The result is no
    // longer the source and cannot share its pixels.
    c.copyRect(1, 0, 6, 4, source, 0, 0, 5, 4);  // one column to the right
    EXPECT_FALSE(shifted.sharesPixelsWith(source));
    EXPECT_EQ(shifted.pixel(1, 2), source.pixel(0, 2));
    EXPECT_EQ(shifted.pixel(0, 2), White);

    Bitmap green(5, 4);
    green.fill(Green);
    Canvas g(&green);
    g.copyMode = CopyMode::SrcAnd;
    g.copyRect(0, 0, 5, 4, source, 0, 0, 5, 4);
    EXPECT_FALSE(green.sharesPixelsWith(source));
    // The bytes of a colour do not affect one another in an AND, so the AND of the two whole
    // colour values is the expected pixel.
    EXPECT_EQ(green.pixel(3, 1), source.pixel(3, 1) & Green);
}

}  // namespace
}  // namespace korvelin
