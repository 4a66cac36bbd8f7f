// A drill file whose holes lie all or mostly beyond the drawing is said to be so, with the count,
// rather than said to have no holes; a file that has none still hears that.
#include "BatchRun.h"
#include "TestSupport.h"
#include "workflow/Notices.h"
#include "workflow/Session.h"

namespace korvelin::test {
namespace {

// A 300 x 300 drawing: a 400 x 400 raster.
const std::string Plot = "IN;SP1;PU;PA 0,0;PD;PA 300,0;PA 300,300;PA 0,300;PA 0,0;PU;";
// Ends with tool T1 selected, so the coordinate lines appended to it drill with T1. The file is
// complete only once M30 has been added after them.
const std::string Header = "M48\nINCH\nT1C0.032\n%\nT1\n";
const std::string Inside = "X10000Y10000\n";
const std::string Outside = "X900000Y900000\n";

// The two languages are checked side by side because their rules differ. Czech has one form for 1,
// another for 3 and a third for 5, and after "z" it takes the third form whatever the count, so 2
// of 3 gives "otvorů" where 3 alone gives "otvory". The Czech text ends with a full stop, the
// English one does not.
struct TextCase {
    std::int64_t outside;
    std::int64_t holes;
    const char* english;
    const char* czech;
};

// GoogleTest prints a failing parameter through this operator; without it the struct would appear
// as raw bytes.
std::ostream& operator<<(std::ostream& out, const TextCase& c)
{
    return out << c.outside << " of " << c.holes;
}

class HolesOutsideText : public ::testing::TestWithParam<TextCase> {};

TEST_P(HolesOutsideText, CountsThem)
{
    EXPECT_EQ(notice::holesOutside(GetParam().outside, GetParam().holes), GetParam().english);
    EXPECT_EQ(notice::holesOutsideCzech(GetParam().outside, GetParam().holes), GetParam().czech);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HolesOutsideText,
    ::testing::Values(TextCase{1720, 1720, "1720 holes lie outside the drawing", "1720 otvorů leží mimo výkres."},
                      TextCase{1, 1, "1 hole lies outside the drawing", "1 otvor leží mimo výkres."},
                      TextCase{3, 3, "3 holes lie outside the drawing", "3 otvory leží mimo výkres."},
                      TextCase{5, 5, "5 holes lie outside the drawing", "5 otvorů leží mimo výkres."},
                      TextCase{1700, 1720, "1700 of 1720 holes lie outside the drawing",
                               "1700 z 1720 otvorů leží mimo výkres."},
                      TextCase{2, 3, "2 of 3 holes lie outside the drawing", "2 z 3 otvorů leží mimo výkres."}));

struct BatchCase {
    const char* name;
    std::string holes;
    std::string warning;  // after "warning: <drill file>: "
};

class BatchHolesOutside : public ::testing::TestWithParam<BatchCase> {};

TEST_P(BatchHolesOutside, WarnsWithTheCount)
{
    TempDir dir;
    const std::string source = dir.write("p.plt", Plot);
    const std::string drill = dir.write("d.drl", Header + GetParam().holes + "M30\n");
    // The holes outside cost only a warning: the exit code stays 0 in every case below.
    const BatchRun run = runBatch({source, "--drill", drill, "-o", dir.file("out.plt")});
    EXPECT_EQ(run.code, 0) << run.err;
    const std::string& warning = GetParam().warning;
    // Compares the whole of stderr, so an empty expected warning means that nothing at all may be
    // printed.
    EXPECT_EQ(run.err, warning.empty() ? "" : "warning: " + drill + ": " + warning + "\n");
}

// The count is given only when more than half of the holes lie outside: 2 of 3 warns, 1 of 2 stays
// silent. With no holes at all the other notice takes its place.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatchHolesOutside,
    ::testing::Values(BatchCase{"AllOutside", Outside + Outside + Outside, "3 holes lie outside the drawing"},
                      BatchCase{"OneOutside", Outside, "1 hole lies outside the drawing"},
                      BatchCase{"MostOutside", Inside + Outside + Outside, "2 of 3 holes lie outside the drawing"},
                      BatchCase{"HalfOutside", Inside + Outside, ""}, BatchCase{"AllInside", Inside + Inside, ""},
                      BatchCase{"NoHoles", "", notice::NoHoles}),
    [](const auto& info) { return std::string(info.param.name); });

class QuietNotices : public Notices {
public:
    void notice(const std::string&) override {}
};

TEST(SessionHolesOutside, CountsTheHolesBeyondTheLayer)
{
    TempDir dir;
    // Declared before the session that is given it, so it is destroyed after the session.
    QuietNotices notices;
    Session session(notices);
    session.loadSource(dir.write("p.plt", Plot));
    session.loadDrill(dir.write("d.drl", Header + Inside + Outside + Outside + "M30\n"));
    EXPECT_EQ(session.drillHoles(), 3);
    EXPECT_EQ(session.drillHolesOutside(), 2);
    EXPECT_TRUE(session.drillHolesMostlyOutside());
    EXPECT_TRUE(session.drillHasHoles());

    // A second load counts afresh: were the counts added up, 2 + 1 would give 3 here. One of three
    // is not most, so the flag drops too.
    session.loadDrill(dir.write("e.drl", Header + Inside + Inside + Outside + "M30\n"));
    EXPECT_EQ(session.drillHolesOutside(), 1);
    EXPECT_FALSE(session.drillHolesMostlyOutside());
}

}  // namespace
}  // namespace korvelin::test
