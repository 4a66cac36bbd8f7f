// Loading the HPGL and bitmap masks through the window's buttons, with the file and picture
// dialogs scripted.
#include "LayerWindowFixture.h"

namespace korvelin::window::test {
namespace {

namespace fs = std::filesystem;

// Drives the window's mask buttons and compares the session flags, layer rasters, check boxes,
// stacking and focus with what a load should leave. Answers are queued in dialogs before a button
// is pressed, and the boxes the window raised are read back from dialogs afterwards. shownAt reads
// the painted view, so stacking and transparency count there, while LayerImage::pixel looks at one
// layer by itself. Cancelled and failed loads run as parameterised tests over both mask kinds.
class MaskLoad : public LayerWindowTest {
protected:
    QColor shownAt(QPoint at) { return view()->grab().toImage().pixelColor(at); }
};

TEST_F(MaskLoad, AnHpglMaskIsDrawnInGreenWithTheLineWidthAndShownInFront)
{
    // The width has to be in its box before the mask is chosen, because the rows checked below
    // come from that one load.
    form1().Edit2->setText(QStringLiteral("3"));
    chooseHpglMask(dir.write("mask.plt", HpglMaskLine));

    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    // The list gets one entry per file dialog opened: false for the plain one, true for the
    // picture one.
    EXPECT_EQ(dialogs.pictureDialogs, std::vector<bool>{false});
    EXPECT_TRUE(session().state.HpglMaskLoaded);
    EXPECT_EQ(fs::path(session().workingFolder), dir.path());
    const LayerImage& layer = hpglLayer();
    ASSERT_EQ(layer.width(), 700);
    ASSERT_EQ(layer.height(), 500);
    // Plotter row 100 is raster row 399; the 3-pixel pen covers the rows beside it.
    for (int row : {398, 399, 400})
        EXPECT_EQ(layer.pixel(350, row), Green) << "row " << row;
    // Row 396 is three rows from the centre row 399, outside the 398 to 400 that the pen covers.
    EXPECT_EQ(layer.pixel(350, 396), White);

    EXPECT_TRUE(form1().CheckBox2->isChecked());
    EXPECT_TRUE(layer.visible);
    EXPECT_EQ(form1().drawing().stacking().back(), &layer);
    EXPECT_EQ(session().state.ActiveLayer, &layer);
    EXPECT_EQ(shownAt(QPoint(350, 399)), QColor(0, 128, 0));
    EXPECT_EQ(focused(), form1().Edit5);
}

TEST_F(MaskLoad, APictureComesThroughThePictureDialogWithWhiteShownTransparent)
{
    // A line along raster row 99 of a 2100 x 1600 drawing.
    chooseSource(dir.write("line.plt", "IN;SP1;PU;PA 0,1500;PD;PA 2000,1500;PU;\n"));
    // The black rectangle spans columns 20 to 59 and rows 20 to 49, so (30, 25) is ink, while
    // (200, 99) is white but still inside the picture.
    choosePicture(writePicture("mask.bmp", QSize(300, 200), QRect(20, 20, 40, 30)));

    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    EXPECT_EQ(dialogs.pictureDialogs, (std::vector<bool>{false, true}));
    EXPECT_TRUE(session().state.BitmapMaskLoaded);
    const LayerImage& layer = bitmapLayer();
    ASSERT_EQ(layer.width(), 300);
    ASSERT_EQ(layer.height(), 200);
    EXPECT_EQ(layer.pixel(30, 25), Black);
    EXPECT_TRUE(form1().CheckBox3->isChecked());
    EXPECT_EQ(session().state.ActiveLayer, &layer);
    EXPECT_EQ(shownAt(QPoint(30, 25)), QColor(Qt::black));
    // The picture's white lets the drawing's line show through.
    EXPECT_EQ(shownAt(QPoint(200, 99)), QColor(Qt::blue));
    // One row off the line is white, so the blue at row 99 is the line itself and not a
    // background.
    EXPECT_EQ(shownAt(QPoint(200, 98)), QColor(Qt::white));
    EXPECT_EQ(focused(), form1().Edit5);
}

TEST_F(MaskLoad, ReloadingTheHpglMaskKeepsItsPlaceAndBringsItToTheFront)
{
    chooseDrill(dir.write("holes.drl", DrillHoles));
    const std::string mask = dir.write("mask.plt", HpglMaskLine);
    chooseHpglMask(mask);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    ASSERT_EQ(ranks(), (std::array<int, 3>{2, 3, 0}));

    form1().Edit1->setText(QStringLiteral("50"));
    chooseHpglMask(mask);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'\n').toStdString();
    EXPECT_EQ(placeOf(hpglLayer()), QPoint(2, 1));
    // The sizes fit a margin of 100 that is not scaled: 600 * 50 / 100 + 100 = 400 wide, 400 * 50
    // / 100 + 100 = 300 high.
    EXPECT_EQ(hpglLayer().width(), 400);
    EXPECT_EQ(hpglLayer().height(), 300);
    // The mask returns to rank 3 and the drill layer drops from 2 to 1; the picture layer, not
    // loaded here, stays at 0.
    EXPECT_EQ(ranks(), (std::array<int, 3>{1, 3, 0}));
    EXPECT_TRUE(form1().CheckBox1->isChecked());
    EXPECT_TRUE(form1().CheckBox2->isChecked());
}

struct MaskButton {
    const char* name;
    // Object name of the button, by which the test looks the control up.
    const char* button;
    bool hpgl;  // the HPGL mask, else the picture
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure prints the parameter as raw bytes.
void PrintTo(const MaskButton& mask, std::ostream* out)
{
    *out << mask.name;
}

// The accessors pick the flag, layer and box from the parameter, so one test body serves both
// masks.
class CancelledMaskLoad : public MaskLoad, public ::testing::WithParamInterface<MaskButton> {
protected:
    bool loaded() { return GetParam().hpgl ? session().state.HpglMaskLoaded : session().state.BitmapMaskLoaded; }
    LayerImage& layer() { return GetParam().hpgl ? hpglLayer() : bitmapLayer(); }
    QCheckBox* box() { return GetParam().hpgl ? form1().CheckBox2 : form1().CheckBox3; }
};

TEST_P(CancelledMaskLoad, LeavesTheLayerShownButTheRedrawRefusesIt)
{
    loadBothMasks();
    // Loading left the box ticked: the first click switches the layer off, the second switches it
    // on again.
    click(box());
    click(box());  // the layer in front
    const Bitmap before = layer().picture();
    // Takes the focus away from Edit5, so that the focus check below proves the cancelled command
    // put it back.
    click(form1().Edit1);

    dialogs.answers.push_back(std::nullopt);
    click(control<QPushButton>(GetParam().button));
    // The flag is cleared although the picture stays, and this mismatch is what the redraw later
    // reports.
    EXPECT_FALSE(loaded());
    EXPECT_EQ(layer().picture(), before);
    EXPECT_TRUE(layer().visible);
    EXPECT_TRUE(box()->isChecked());
    EXPECT_EQ(focused(), form1().Edit5);
    EXPECT_TRUE(dialogs.errors.isEmpty());

    // The redraw reaches the layer and refuses it.
    click(form1().BitBtn1);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Není načten soubor!")});
}

INSTANTIATE_TEST_SUITE_P(Masks, CancelledMaskLoad,
                         ::testing::Values(MaskButton{"Hpgl", "TlacMaskaPlt", true},
                                           MaskButton{"Bitmap", "TlacMaskaBMP", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailedLoad {
    const char* name;
    bool hpgl;
    const char* bytes;  // nullptr: no such file
    const char* error;
};

void PrintTo(const FailedLoad& load, std::ostream* out)
{
    *out << load.name;
}

class FailedMaskLoad : public MaskLoad, public ::testing::WithParamInterface<FailedLoad> {};

TEST_P(FailedMaskLoad, ShowsTheErrorAndLeavesTheLayerAsItWas)
{
    const FailedLoad& load = GetParam();
    // The choice is by null pointer, so a row with a zero-length text still writes a file.
    const std::string path = load.bytes ? dir.write("mask.file", load.bytes) : dir.file("absent.file");
    if (load.hpgl)
        chooseHpglMask(path);
    else
        choosePicture(path);

    EXPECT_EQ(dialogs.errors, QStringList{QString::fromUtf8(load.error) + u'\n' + QString::fromStdString(path)});
    EXPECT_FALSE(session().state.HpglMaskLoaded);
    EXPECT_FALSE(session().state.BitmapMaskLoaded);
    EXPECT_FALSE(form1().CheckBox2->isChecked());
    EXPECT_FALSE(form1().CheckBox3->isChecked());
    EXPECT_TRUE(hpglLayer().picture().empty());
    EXPECT_TRUE(bitmapLayer().picture().empty());
}

// The bytes travel as C strings, so the "BM\x10\x00" row ends at its zero byte and three bytes
// reach the file: the right signature, but too little to fill a bitmap header.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedMaskLoad,
    ::testing::Values(FailedLoad{"MissingHpglMask", true, nullptr, "File does not exist."},
                      FailedLoad{"EmptyHpglMask", true, "", "Read beyond end of file."},
                      FailedLoad{"MissingPicture", false, nullptr, "File does not exist."},
                      FailedLoad{"PictureNotABitmap", false, "GIF89a, not a bitmap", "Bitmap image is not valid."},
                      FailedLoad{"PictureShorterThanItsHeader", false, "BM\x10\x00", "Stream read error."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvelin::window::test
