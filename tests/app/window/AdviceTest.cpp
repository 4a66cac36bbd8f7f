// Every message and error box of the window keeps its text and says below it what to do: the
// advice follows the failure's kind and the box it concerns, and the message of a plot drawn only
// in part names the file.
#include "app/window/Advice.h"
#include "TestSupport.h"
#include "WindowFixture.h"

#include <QLineEdit>

#include <functional>

namespace korvelin::window::test {
namespace {

using korvelin::test::TempDir;

// The plot is a closed square with sides of 300. The drill file defines one tool and drills two
// holes with it.
const char* const Plot = "IN;SP1;PU;PA 0,0;PD;PA 300,0;PA 300,300;PA 0,300;PA 0,0;PU;";
const char* const Drill = "M48\nINCH\nT1C0.032\n%\nT1\nX00000Y00000\nX29528Y29528\nM30\n";

// The case functions below are not members of the fixture, so the inherited members they use are
// made public here, as are dir and choose.
class WindowAdvice : public WindowTest {
public:
    using WindowTest::forms;
    using WindowTest::save;
    TempDir dir;

    void choose(QPushButton* button, const std::string& path)
    {
        // The path is queued before the click, so that the answer is ready when the button asks
        // for a file.
        dialogs.answers.push_back(path);
        click(button);
    }
};

// Selects which pair of recorded lists a case is checked against.
enum class Box { Error, Message };

struct AdviceCase {
    const char* name;
    // Performs the whole user action that ends in the box. It receives the fixture, the main
    // window and the temporary folder, because the table is built before any of them exists.
    std::function<void(WindowAdvice&, TForm1&, const TempDir&)> command;
    Box box;
    const char* text;    // the start of the box's text, which stays as it was
    const char* advice;  // the line below it
};

// GoogleTest finds this through the type's namespace and prints the name in place of the bytes of
// the struct.
void PrintTo(const AdviceCase& row, std::ostream* out)
{
    *out << row.name;
}

class AdviceBelow : public WindowAdvice, public ::testing::WithParamInterface<AdviceCase> {};

TEST_P(AdviceBelow, TheBoxKeepsItsTextAndSaysWhatToDo)
{
    GetParam().command(*this, form1(), dir);
    const bool error = GetParam().box == Box::Error;
    const QStringList& texts = error ? dialogs.errors : dialogs.messages;
    const QStringList& advice = error ? dialogs.errorAdvice : dialogs.messageAdvice;
    // Must be an assertion, as the first entry is read next. Both lists are printed, so a box of
    // the wrong kind shows up in the failure. The count also means that the preparing steps of a
    // case may not raise a box of the same kind.
    ASSERT_EQ(texts.size(), 1) << "errors: " << dialogs.errors.join(u'|').toStdString()
                               << " messages: " << dialogs.messages.join(u'|').toStdString();
    // Only the beginning is compared, so a text may go on after it; the advice has to match in
    // full.
    EXPECT_TRUE(texts[0].startsWith(QString::fromUtf8(GetParam().text))) << texts[0].toStdString();
    ASSERT_EQ(advice.size(), 1);
    EXPECT_EQ(advice[0], QString::fromUtf8(GetParam().advice));
    EXPECT_FALSE(texts[0].contains(advice[0])) << "the advice is not part of the text";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdviceBelow,
    ::testing::Values(
        AdviceCase{"MissingSource",
                   [](WindowAdvice& t, TForm1& f, const TempDir& d) { t.choose(f.TlacZdroj, d.file("none.plt")); },
                   Box::Error, "File does not exist.\n", "Zkontrolujte název souboru, nebo zvolte jiný soubor."},
        AdviceCase{"EmptySource",
                   [](WindowAdvice& t, TForm1& f, const TempDir& d) { t.choose(f.TlacZdroj, d.write("e.plt", "")); },
                   Box::Error, "Read beyond end of file.\n", "Soubor je zřejmě neúplný; vytvořte jej znovu."},
        AdviceCase{"ScaleNotANumber",
                   [](WindowAdvice& t, TForm1& f, const TempDir& d) {
                       // Typing the text raises no error by itself. The field is read when the
                       // drill file loads, so the text has to be set before choosing it.
                       f.Edit1->setText(QStringLiteral("abc"));
                       t.choose(f.TlacExcellon, d.write("d.drl", Drill));
                   },
                   Box::Error, "'abc' is not a valid integer value.\n", "Zadejte celé číslo, např. 100."},
        AdviceCase{"ToleranceEmpty",
                   [](WindowAdvice& t, TForm1& f, const TempDir& d) {
                       // An empty field fails with the same kind of message as "abc" does, yet the
                       // example offered is 0 and not 100, because the advice depends on the field
                       // as well as on the failure.
                       f.Edit3->setText(QString());
                       t.choose(f.TlacExcellon, d.write("d.drl", Drill));
                   },
                   Box::Error, "'' is not a valid integer value.\n", "Zadejte celé číslo, např. 0."},
        AdviceCase{"ToolDiameter",
                   [](WindowAdvice& t, TForm1& f, const TempDir& d) {
                       // The drill file is loaded first so that the diameter window has a field
                       // for its tool; at(0) needs at least one line edit to be there. The bad
                       // text is reported only when the button is clicked.
                       t.choose(f.TlacExcellon, d.write("d.drl", Drill));
                       t.forms->Form3.findChildren<QLineEdit*>().at(0)->setText(QStringLiteral("x"));
                       QTest::mouseClick(t.forms->Form3.Button1, Qt::LeftButton);
                   },
                   Box::Error, "'x' is not a valid integer value.\n", "Zadejte průměr v mil celým číslem, např. 32."},
        AdviceCase{"MaskScaleZero",
                   [](WindowAdvice& t, TForm1& f, const TempDir& d) {
                       // Zero is a valid integer, so it does not fail like "abc" does but in a
                       // division, and the advice asks for a scale above 0.
                       f.Edit1->setText(QStringLiteral("0"));
                       t.choose(f.TlacMaskaPlt, d.write("m.plt", Plot));
                   },
                   Box::Error, "Floating point division by zero.\n", "Zadejte měřítko větší než 0, např. 100."},
        AdviceCase{"NotAPicture",
                   [](WindowAdvice& t, TForm1& f, const TempDir& d) {
                       // The name ends in .bmp but the content does not start like a bitmap, so
                       // this is refused for its content and not for its name.
                       t.choose(f.TlacMaskaBMP, d.write("gif.bmp", "GIF89a, not a bitmap"));
                   },
                   Box::Error, "Bitmap image is not valid.\n",
                   "Zvolte obrázek BMP, nebo obrázek uložte znovu ve formátu BMP."},
        AdviceCase{"SaveWithoutSource", [](WindowAdvice& t, TForm1&, const TempDir&) { t.save(); }, Box::Message,
                   "Není načten vstupní soubor HPGL!", "Načtěte výkres tlačítkem Vstup HPGL (Ctrl+O)."},
        AdviceCase{
            "RedrawWithoutDrill",
            [](WindowAdvice& t, TForm1&, const TempDir&) { QTest::mouseClick(t.forms->Form3.Button1, Qt::LeftButton); },
            Box::Message, "Není načten soubor!",
            "Načtěte soubor tlačítkem jeho vrstvy: Excellon, Maska HPGL nebo BMP."},
        AdviceCase{"DrillWithoutHoles",
                   [](WindowAdvice& t, TForm1& f, const TempDir& d) {
                       // A tool is defined but no coordinates follow, so the file reads without an
                       // error and still yields no hole. That is told in a message box, not an
                       // error box.
                       t.choose(f.TlacExcellon, d.write("no.drl", "M48\nINCH\nT1C0.032\n%\nM30\n"));
                   },
                   Box::Message, "V souboru nejsou žádné otvory.\n",
                   "Zvolte vrtací soubor Excellon (obvykle .drl nebo .txt)."},
        AdviceCase{"Saved",
                   [](WindowAdvice& t, TForm1& f, const TempDir& d) {
                       // The source must be loaded before saving, or the box would be the one from
                       // SaveWithoutSource. Its name returns in the expected text: deska.plt is
                       // saved as Newdeska.plt.
                       t.choose(f.TlacZdroj, d.write("deska.plt", Plot));
                       t.save();
                   },
                   Box::Message, "Nový soubor byl uložen pod názvem Newdeska.plt\n",
                   "Kde se zvedá pero, ukáže pole Výsledek; soubor lze načíst znovu jako zdroj nebo masku."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowAdvice, APlotDrawnInPartNamesTheFileAboveTheAdvice)
{
    // One stroke comes before LT and another after it. The test needs a plot that is drawn only in
    // part, as one drawn completely would not bring up this message.
    const std::string path = dir.write("partial.plt", "IN;PU;PA 10,10;PD;PA 60,10;PU;LT;PA 500,500;PD;PA 600,600;\n");
    choose(form1().TlacZdroj, path);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Soubor byl vykreslen jen zčásti.\n")));
    ASSERT_EQ(dialogs.messageAdvice.size(), 1);
    // The path stands on a line of its own above the advice. The advice is taken from the function
    // and not spelled out, so rewording it does not break this test.
    EXPECT_EQ(dialogs.messageAdvice[0], QString::fromStdString(path) + u'\n' + advice::partlyDrawn());
}

// The code is a plain int, so a row can hold a named IoError constant or a bare number.
struct IoCase {
    const char* name;
    int code;
    const char* says;  // a part of the advice
};

void PrintTo(const IoCase& row, std::ostream* out)
{
    *out << row.name;
}

// No window is opened here: the failure is built from its code and passed straight to adviceFor.
class IoAdvice : public ::testing::TestWithParam<IoCase> {};

// Failures that a window test cannot bring about on every machine (a full disk, a folder the
// user may not write into) still say what to do.
TEST_P(IoAdvice, NamesWhatToTry)
{
    const QString advice = adviceFor(IoError(GetParam().code));
    EXPECT_TRUE(advice.contains(QString::fromUtf8(GetParam().says))) << advice.toStdString();
    // Without this, a case would also pass on the general advice if that happened to contain the
    // words looked for.
    EXPECT_NE(advice, generalAdvice());
}

// The first two codes both have to point to saving elsewhere. The last row passes 28 without a
// named constant and must still get something more specific than the general advice.
INSTANTIATE_TEST_SUITE_P(Codes, IoAdvice,
                         ::testing::Values(IoCase{"AccessDenied", IoError::AccessDenied, "Uložit jako…"},
                                           IoCase{"DiskFull", IoError::DiskFull, "Uložit jako…"},
                                           IoCase{"TooManyOpenFiles", IoError::TooManyOpenFiles, "Zavřete"},
                                           IoCase{"OtherCode", 28, "zkuste to znovu"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvelin::window::test
