// What the window tells the user: the error box names the file or the setting box a failure
// concerns under the message, a file that is no plot and a drill file without holes are said to
// be so, and the message after a save names the file written.
#include "TestSupport.h"
#include "WindowFixture.h"
#include "platform/ByteFile.h"

#include <QLineEdit>

#include <functional>

namespace korvelin::window::test {
namespace {

using korvelin::test::TempDir;

// Runs commands in the window with scripted file dialogs and compares the full text of the boxes
// that come up. Each row of the parameterised test carries a function that prepares the files and
// boxes, presses the buttons and returns the line expected under the message; the test body then
// compares that with the single error recorded. The plain tests read dialogs.messages instead, for
// outcomes that are reported without being errors. Plot and Drill are well-formed inputs, so that
// a row using them can fail on a setting and not on its file.
const char* const Plot = "IN;SP1;PU;PA 0,0;PD;PA 300,0;PA 300,300;PA 0,300;PA 0,0;PU;";
// One tool, T1, with two holes. The tool's number turns up again in the line the ToolDiameter row
// expects.
const char* const Drill = "M48\nINCH\nT1C0.032\n%\nT1\nX00000Y00000\nX29528Y29528\nM30\n";

// The members are public, and forms is re-exported, because the functions in the ErrorCase rows
// are not members and reach the window through a reference to this class.
class WindowMessages : public WindowTest {
public:
    using WindowTest::forms;
    TempDir dir;

    void choose(QPushButton* button, const std::string& path)
    {
        // The answer must be queued before the click, since the dialog asks for it while the click
        // is being handled.
        dialogs.answers.push_back(path);
        click(button);
    }
    static QString pathText(const std::string& path) { return QString::fromStdString(path); }
};

// The expected second line is computed by a function and not stored as text, because rows are
// built when the tests are registered, while the folder that its paths lie in belongs to a fixture
// made later.
struct ErrorCase {
    const char* name;
    // Runs the command in the window; returns the line the error box must show under the message.
    std::function<QString(WindowMessages&, TForm1&, const TempDir&)> command;
    const char* message;  // the first line, as the error box shows it
};

// Prints the row by its name; GoogleTest would otherwise dump the bytes of the struct, which say
// nothing for a std::function and two pointers.
void PrintTo(const ErrorCase& row, std::ostream* out)
{
    *out << row.name;
}

class WindowErrors : public WindowMessages, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(WindowErrors, ShowTheMessageThenWhatItConcerns)
{
    // Runs the whole scenario, so the boxes must be examined after this line.
    const QString subject = GetParam().command(*this, form1(), dir);
    // Comparing the whole list also demands that exactly one error box came up.
    EXPECT_EQ(dialogs.errors, QStringList{QString::fromUtf8(GetParam().message) + u'\n' + subject});
    // A failure must not be reported a second time as a message, for instance an empty source as a
    // file that is no plot.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowErrors,
                         ::testing::Values(ErrorCase{"MissingSource",
                                                     [](WindowMessages& t, TForm1& f, const TempDir& d) {
                                                         // file() names a path without creating anything
                                                         // there, which is what makes this source missing.
                                                         t.choose(f.TlacZdroj, d.file("none.plt"));
                                                         return QString::fromStdString(d.file("none.plt"));
                                                     },
                                                     "File does not exist."},
                                           ErrorCase{"EmptySource",
                                                     [](WindowMessages& t, TForm1& f, const TempDir& d) {
                                                         // write() creates the file, and file() with the same
                                                         // name gives the path the box must show.
                                                         t.choose(f.TlacZdroj, d.write("empty.plt", ""));
                                                         return QString::fromStdString(d.file("empty.plt"));
                                                     },
                                                     "Read beyond end of file."},
                                           ErrorCase{"EmptyDrill",
                                                     [](WindowMessages& t, TForm1& f, const TempDir& d) {
                                                         t.choose(f.TlacExcellon, d.write("empty.drl", ""));
                                                         return QString::fromStdString(d.file("empty.drl"));
                                                     },
                                                     "Read beyond end of file."},
                                           ErrorCase{"EmptyHpglMask",
                                                     [](WindowMessages& t, TForm1& f, const TempDir& d) {
                                                         t.choose(f.TlacMaskaPlt, d.write("empty.plt", ""));
                                                         return QString::fromStdString(d.file("empty.plt"));
                                                     },
                                                     "Read beyond end of file."},
                                           ErrorCase{"NotAPicture",
                                                     [](WindowMessages& t, TForm1& f, const TempDir& d) {
                                                         // The name ends in .bmp but the bytes do not start
                                                         // like a bitmap, so the refusal has to come from the
                                                         // contents.
                                                         t.choose(f.TlacMaskaBMP,
                                                                  d.write("gif.bmp", "GIF89a, not a bitmap"));
                                                         return QString::fromStdString(d.file("gif.bmp"));
                                                     },
                                                     "Bitmap image is not valid."},
                                           ErrorCase{"DrillScale",
                                                     [](WindowMessages& t, TForm1& f, const TempDir& d) {
                                                         // With a valid drill file the scale is the one thing
                                                         // that can fail, and the box names the setting's
                                                         // label in place of a path.
                                                         f.Edit1->setText(QStringLiteral("abc"));
                                                         t.choose(f.TlacExcellon, d.write("d.drl", Drill));
                                                         return QStringLiteral("Pole \u201EMěřítko\u201C");
                                                     },
                                                     "'abc' is not a valid integer value."},
                                           ErrorCase{"Tolerance",
                                                     [](WindowMessages& t, TForm1& f, const TempDir& d) {
                                                         // An emptied box is a failed conversion too, not a
                                                         // zero; the message quotes the text as ''.
                                                         f.Edit3->setText(QString());
                                                         t.choose(f.TlacExcellon, d.write("d.drl", Drill));
                                                         return QStringLiteral("Pole \u201E+/-Tolerance\u201C");
                                                     },
                                                     "'' is not a valid integer value."},
                                           ErrorCase{"MaskScaleZero",
                                                     [](WindowMessages& t, TForm1& f, const TempDir& d) {
                                                         // Zero converts to an integer without trouble, so
                                                         // this fails later, in the arithmetic, with another
                                                         // message but the same box named.
                                                         f.Edit1->setText(QStringLiteral("0"));
                                                         t.choose(f.TlacMaskaPlt, d.write("m.plt", Plot));
                                                         return QStringLiteral("Pole \u201EMěřítko\u201C");
                                                     },
                                                     "Floating point division by zero."},
                                           ErrorCase{"ToolDiameter",
                                                     [](WindowMessages& t, TForm1& f, const TempDir& d) {
                                                         // This load has to succeed silently, because the
                                                         // test accepts one error in total and that one must
                                                         // come from the diameter.
                                                         t.choose(f.TlacExcellon, d.write("d.drl", Drill));
                                                         // Relies on the first line edit found in Form3 being
                                                         // the one for T1; at(0) needs the list not to be
                                                         // empty.
                                                         QLineEdit* t1 =
                                                             t.forms->Form3.findChildren<QLineEdit*>().at(0);
                                                         t1->setText(QStringLiteral("x"));
                                                         // The bad text must be in place before Button1 is
                                                         // pressed.
                                                         QTest::mouseClick(t.forms->Form3.Button1, Qt::LeftButton);
                                                         return QStringLiteral("Průměr nástroje T1");
                                                     },
                                                     "'x' is not a valid integer value."}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowMessages, AFileThatIsNoPlotIsSaidToBeSoInCzech)
{
    // The literal is split after \x7F because a hex escape takes in as many hex digits as follow:
    // written together, the E of ELF would become part of the number.
    const std::string path = dir.write("program", std::string("\x7F"
                                                              "ELF\x02\x01;rest"));
    choose(form1().TlacZdroj, path);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    ASSERT_EQ(dialogs.messages.size(), 1);
    const QStringList lines = dialogs.messages[0].split(u'\n');
    // Stops the test here if the count is wrong, since the checks below index the three lines: the
    // verdict, the path and the place where reading ended.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Soubor nevypadá jako výkres HPGL."));
    EXPECT_EQ(lines[1], pathText(path));
    // Byte 7F is shown written out as \x7F, while bytes 2 and 1 before the semicolon leave no
    // trace in the quoted command. The rest of the line is not checked.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Kresba končí před příkazem \"\\x7FELF;\"")))
        << lines[2].toStdString();
}

TEST_F(WindowMessages, ADrillFileWithoutHolesIsSaidToBeSoAndTheLayerStaysOn)
{
    const std::string path = dir.write("garbage.drl", "nothing here\nto drill\n");
    choose(form1().TlacExcellon, path);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("V souboru nejsou žádné otvory.\n") + pathText(path)});
    // A file without holes still counts as loaded: the user is told, but nothing is refused.
    EXPECT_TRUE(session().state.DrillLoaded);
    EXPECT_TRUE(form1().CheckBox1->isChecked()) << "the layer is switched on as any loaded layer";
    EXPECT_EQ(focused(), form1().Edit5);

    // Forgets the first notice, so that the next check speaks for the second load by itself.
    dialogs.messages.clear();
    choose(form1().TlacExcellon, dir.write("d.drl", Drill));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "a file with holes loads in silence";
}

TEST_F(WindowMessages, TheMessageAfterASaveNamesTheFileWritten)
{
    choose(form1().TlacZdroj, dir.write("deska.plt", Plot));
    save();
    // The new name is "New" put before the source's own, deska.plt giving Newdeska.plt, and the
    // file lies in the source's folder.
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Nový soubor byl uložen pod názvem Newdeska.plt\n") +
                                            pathText(dir.file("Newdeska.plt"))});
}

}  // namespace
}  // namespace korvelin::window::test
