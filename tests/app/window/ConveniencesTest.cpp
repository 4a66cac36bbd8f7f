// The conveniences of a desktop program: typed open dialogs, files dropped on the window, the
// folder remembered between runs, the information window on a small screen, Czech standard
// dialogs, and drill labels that hide the rows of an earlier file.
#include "TestSupport.h"
#include "WindowFixture.h"
#include "app/Version.h"
#include "app/window/FileKinds.h"
#include "app/window/Translation.h"
#include "platform/BmpFile.h"

#include <QDialogButtonBox>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QTranslator>
#include <QUrl>

namespace korvelin::window::test {
namespace {

using korvelin::test::TempDir;
namespace fs = std::filesystem;

const char* const Plot = "IN;SP1;PU;PA 0,0;PD;PA 300,0;PA 300,300;PA 0,300;PA 0,0;PU;";
// The contents start with M48, which is all a drill file without an extension has to be known by.
const char* const Drill = "M48\nINCH\nT1C0.032\n%\nT1\nX00000Y00000\nX29528Y29528\nM30\n";

// Holds the window by pointer so that a test can destroy it and build another, which stands for
// the next run of the program. The dialogs and the folder are members of the fixture and outlive
// such a restart, so recorded calls keep counting across runs and files can be loaded again by
// path. The dialogs are declared before the forms that use them, so they are destroyed after them.
class Conveniences : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    std::unique_ptr<Forms> forms;
    TempDir dir;

    void SetUp() override { open(); }
    // Also called from test bodies after a reset. A failed ASSERT here leaves only this function:
    // from SetUp it keeps the test from running, but a test that calls it directly goes on.
    void open()
    {
        forms = std::make_unique<Forms>(dialogs);
        form1().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1()));
    }
    TForm1& form1() { return forms->Form1; }
    Session& session() { return form1().session(); }

    // An empty path answers the dialog with Cancel, which still records the kind of file asked for
    // and the folder offered. The answer is queued first because the click runs the button's
    // command before it returns.
    void choose(QPushButton* button, const std::optional<std::string>& path)
    {
        dialogs.answers.push_back(path);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Drags `path` over the window and drops it there, with `modifiers` held.
    bool drop(const std::string& path, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The events keep only a pointer to the data, so it must live until both have been sent;
        // sendEvent handles them before it returns.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
        const QPoint at(400, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(&form1(), &enter);
        // A window that refuses the drag never gets the drop, so none is sent. A false result
        // therefore means refused at either step; it says nothing about whether the file loaded.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(&form1(), &dropped);
        return dropped.isAccepted();
    }
};

// ---------------------------------------------------------------------------------------------
// Typed dialogs

struct FilterCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    FileKind kind;
    const char* first;  // the kind's own filter, offered first
};

// GoogleTest finds this by the argument's type and prints the name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const FilterCase& c, std::ostream* out)
{
    *out << c.name;
}

// Needs no window, since the filters come from a free function.
class DialogFilters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(DialogFilters, OfferTheKindFirstAndStillAllFiles)
{
    const QStringList filters = nameFiltersFor(GetParam().kind);
    // Ends the test on a wrong count, before the elements are indexed.
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters[0], QString::fromUtf8(GetParam().first));
    EXPECT_EQ(filters[1], QStringLiteral("Všechny soubory (*)"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DialogFilters,
                         ::testing::Values(FilterCase{"Hpgl", FileKind::Hpgl,
                                                      "Soubory HPGL (*.plt *.hpgl *.hpg *.plot)"},
                                           FilterCase{"Excellon", FileKind::Excellon,
                                                      "Soubory Excellon (*.drl *.drd *.txt *.xln *.exc *.nc)"},
                                           FilterCase{"Bmp", FileKind::Bmp, "Obrázky BMP (*.bmp)"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Conveniences, EachLoadButtonAsksForItsKindOfFile)
{
    // Cancelling the dialogs loads nothing; only what the buttons asked for is compared, in the
    // order of this list. HPGL comes twice, for the source and for the mask.
    for (QPushButton* button : {form1().TlacZdroj, form1().TlacExcellon, form1().TlacMaskaPlt, form1().TlacMaskaBMP})
        choose(button, std::nullopt);
    EXPECT_EQ(dialogs.kinds,
              (std::vector<FileKind>{FileKind::Hpgl, FileKind::Excellon, FileKind::Hpgl, FileKind::Bmp}));
    EXPECT_EQ(dialogs.pictureDialogs, (std::vector<bool>{false, false, false, true}));
}

// ---------------------------------------------------------------------------------------------
// Drag and drop

std::string pictureBytes()
{
    // The file is read back into the returned string before this folder goes, so the caller gets
    // bytes that depend on no file.
    TempDir scratch;
    Bitmap picture;
    picture.setSize(20, 10);
    picture.setPixel(3, 3, Black);
    saveBmp(picture, scratch.file("p.bmp"));
    return korvelin::test::readFile(scratch.file("p.bmp"));
}

enum class Loaded { Source, Drill, HpglMask, Picture };

struct DropCase {
    const char* name;
    const char* fileName;
    // A function rather than the bytes, so that the picture is made when its test runs and not
    // while the table is being built.
    std::function<std::string()> bytes;
    Qt::KeyboardModifiers modifiers;
    Loaded loaded;
};

void PrintTo(const DropCase& row, std::ostream* out)
{
    *out << row.name;
}

// Conveniences is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Drops : public Conveniences, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, LoadTheFileByItsKindThroughTheButtonsCommand)
{
    const DropCase& row = GetParam();
    const std::string path = dir.write(row.fileName, row.bytes());
    ASSERT_TRUE(drop(path, row.modifiers));
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'|').toStdString();
    EXPECT_EQ(dialogs.openCalls, 0) << "a drop shows no dialog";
    const WorkState& s = session().state;
    // Each of these four lines compares two truth values, so the expected kind must be loaded and
    // the other three must not. For maska.hpgl with Ctrl, HpglMaskLoaded has to be true, the two
    // other flags false and the source name something else.
    EXPECT_EQ(s.SourceName == row.fileName, row.loaded == Loaded::Source);
    EXPECT_EQ(s.DrillLoaded, row.loaded == Loaded::Drill);
    EXPECT_EQ(s.HpglMaskLoaded, row.loaded == Loaded::HpglMask);
    EXPECT_EQ(s.BitmapMaskLoaded, row.loaded == Loaded::Picture);
    EXPECT_EQ(fs::path(session().workingFolder), dir.path()) << "a dropped file counts as chosen";
    EXPECT_EQ(QApplication::focusWidget(), form1().Edit5);
}

// Ctrl turns a plot into the HPGL mask but leaves a drill file a drill file. The last three names
// have no extension, so their contents decide, and what is neither drill file nor picture is taken
// as a plot.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Drops,
    ::testing::Values(
        DropCase{"Plot", "deska.plt", [] { return std::string(Plot); }, Qt::NoModifier, Loaded::Source},
        DropCase{"PlotWithCtrl", "maska.hpgl", [] { return std::string(Plot); }, Qt::ControlModifier, Loaded::HpglMask},
        DropCase{"Drill", "deska.drl", [] { return std::string(Drill); }, Qt::NoModifier, Loaded::Drill},
        DropCase{"DrillWithCtrl", "deska.TXT", [] { return std::string(Drill); }, Qt::ControlModifier, Loaded::Drill},
        DropCase{"Picture", "maska.bmp", pictureBytes, Qt::NoModifier, Loaded::Picture},
        DropCase{"DrillByItsHeader", "vrtani", [] { return std::string(Drill); }, Qt::NoModifier, Loaded::Drill},
        DropCase{"PictureByItsHeader", "obrazek", pictureBytes, Qt::NoModifier, Loaded::Picture},
        DropCase{"PlotByDefault", "kresba", [] { return std::string(Plot); }, Qt::NoModifier, Loaded::Source}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Conveniences, ADroppedFileThatFailsShowsTheButtonsError)
{
    // With no bytes in the file, only the extension can mark it as a drill file. The drop is still
    // accepted, and the failure shows as an error box.
    const std::string path = dir.write("empty.drl", "");
    ASSERT_TRUE(drop(path));
    EXPECT_EQ(dialogs.errors, QStringList{QStringLiteral("Read beyond end of file.\n") + QString::fromStdString(path)});
    EXPECT_FALSE(session().state.DrillLoaded);
}

TEST_F(Conveniences, ADragWithoutFilesIsRefused)
{
    // Built by hand because drop() always attaches a file. The text would be a valid plot, but it
    // comes without a file address.
    QMimeData text;
    text.setText(QStringLiteral("IN;PA 0,0;"));
    QDragEnterEvent enter(QPoint(400, 300), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form1(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// ---------------------------------------------------------------------------------------------
// The folder remembered between runs

TEST_F(Conveniences, TheOpenDialogsStartInTheFolderUsedLastAlsoInTheNextRun)
{
    choose(form1().TlacZdroj, dir.write("deska.plt", Plot));
    TempDir other;
    choose(form1().TlacMaskaBMP, other.file("absent.bmp"));  // fails, but its folder was chosen
    // Cancelled on purpose: the dialog is opened only to record the folder it starts in.
    choose(form1().TlacExcellon, std::nullopt);
    ASSERT_EQ(dialogs.openFolders.size(), 3u);
    // Entry 1 belongs to the second dialog, which should start where the first choice was made;
    // entry 2 follows the second choice in the same way.
    EXPECT_EQ(fs::path(dialogs.openFolders[1]), dir.path());
    EXPECT_EQ(fs::path(dialogs.openFolders[2]), other.path());

    // Without the reset, open() would build the new forms before the assignment destroyed the old
    // ones, and the next run would begin before the last had ended.
    forms.reset();  // the next run
    open();
    EXPECT_EQ(session().state.SourceName, "") << "the work itself is not remembered";
    EXPECT_EQ(form1().Edit1->text(), QStringLiteral("100")) << "the setting boxes start as designed";
    choose(form1().TlacZdroj, std::nullopt);
    ASSERT_EQ(dialogs.openFolders.size(), 4u);
    EXPECT_EQ(fs::path(dialogs.openFolders[3]), other.path());
}

TEST_F(Conveniences, AFolderThatIsGoneIsForgotten)
{
    {
        // The inner block ends the folder's life, so it is gone from the disk before the next run
        // starts.
        TempDir gone;
        choose(form1().TlacZdroj, gone.write("deska.plt", Plot));
    }
    forms.reset();
    open();
    choose(form1().TlacZdroj, std::nullopt);
    ASSERT_EQ(dialogs.openFolders.size(), 2u);
    EXPECT_EQ(dialogs.openFolders[1], session().workingFolder) << "the start folder of a fresh run";
}

// ---------------------------------------------------------------------------------------------
// The information window

TEST_F(Conveniences, TheInformationWindowFitsA768PixelScreenAndShowsTheVersion)
{
    TForm2& info = forms->Form2;
    // The window, a title bar of up to 40 pixels and a panel of 48 fit in 768.
    EXPECT_LE(info.maximumSize().height() + 40 + 48, 768);
    const QString text = info.Memo1->toPlainText();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Verze ") + QString::fromLatin1(Version))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("example.org")));
    EXPECT_FALSE(text.contains(QStringLiteral("e-mail")));

    info.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));
    QScrollBar* bar = info.Memo1->verticalScrollBar();
    bar->setValue(bar->maximum());
    // Document height less scroll offset is what remains from the top edge of the view down. With
    // a text of 1000 pixels, a view of 600 and the bar at 400, 600 remain and just fit.
    EXPECT_LE(info.Memo1->document()->size().height() - bar->value(), info.Memo1->viewport()->height())
        << "the end of the text can be scrolled into view";
    info.grab().save(QString::fromStdString(dir.file("info.png")));
    info.close();
}

// ---------------------------------------------------------------------------------------------
// Czech standard dialogs

TEST(CzechDialogs, TheStandardButtonsReadCzechWhenQtsTranslationIsInstalled)
{
    // Null means that Qt's own translation file is not installed, which skips the test instead of
    // failing it.
    QTranslator* czech = installCzechTranslation(*QCoreApplication::instance());
    if (!czech)
        GTEST_SKIP() << "Qt's Czech translation (qt6-translations-l10n) is not installed";
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    const QString cancel = box.button(QDialogButtonBox::Cancel)->text();
    const QString open = box.button(QDialogButtonBox::Open)->text();
    // The translator acts on the whole application, so it is removed before the checks and the
    // tests that follow see the usual texts. The button texts were copied above for this reason,
    // and the caller deletes the translator.
    QCoreApplication::removeTranslator(czech);
    delete czech;
    EXPECT_EQ(cancel, QStringLiteral("Zrušit"));
    EXPECT_EQ(open, QStringLiteral("Otevřít"));
}

// ---------------------------------------------------------------------------------------------
// Drill labels of a second file

const char* const FiveTools =
    "M48\nINCH\nT01C0.0100\nT02C0.0200\nT03C0.0300\nT04C0.0400\nT05C0.0500\n%\nT04\nX10000Y10000\nM30\n";
// Two tools against five in the first file, so rows of the first load are left without a
// successor. In mil the sizes are 20 (0.508 mm) and 32 (0.813 mm).
const char* const TwoMetricTools = "M48\nMETRIC\nT1C0.508\nT2C0.813\n%\nT1\nX25400Y12700\nM30\n";

// The rows' label column of the drill window, rows 1 and 2.
QImage labelArea(TForm3& drill)
{
    // Rows are 23 pixels high, so row 1 starts at 23 + 50 = 73 and the two rows take 46 pixels.
    return drill.grab(QRect(15, 23 * 1 + 50, 35, 2 * 23)).toImage();
}

TEST_F(Conveniences, TheLabelsOfASecondDrillFileHideTheFirstFilesLabels)
{
    // This reference dies with the forms at the reset below; after that the window has to be
    // reached through forms again.
    TForm3& drill = forms->Form3;
    drill.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&drill));
    choose(form1().TlacExcellon, dir.write("five.drl", FiveTools));
    choose(form1().TlacExcellon, dir.write("two.drl", TwoMetricTools));
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u'|').toStdString();
    const QImage overFirst = labelArea(drill);
    drill.grab().save(QString::fromStdString(dir.file("two-over-five.png")));

    // The same file is now loaded into a fresh window, which gives the picture to compare with.
    // The earlier image is a copy and survives the reset.
    forms.reset();
    open();
    forms->Form3.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&forms->Form3));
    choose(form1().TlacExcellon, dir.file("two.drl"));
    const QImage alone = labelArea(forms->Form3);
    EXPECT_EQ(overFirst, alone) << "the first file's labels show through the second file's";

    QStringList labels;
    for (QLabel* label : forms->Form3.findChildren<QLabel*>())
        if (label->objectName().isEmpty())
            labels << label->text();
    EXPECT_EQ(labels, (QStringList{QStringLiteral("T1"), QStringLiteral("T2")}));
}

}  // namespace
}  // namespace korvelin::window::test
