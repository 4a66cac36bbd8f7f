// The main window's design: every control at its place with its caption, hint and tab stop,
// the defaults of a fresh start, the stacking order, and how the window grows.
#include "WindowFixture.h"
#include "app/window/BarPanel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QToolButton>

#include <map>
#include <set>

namespace korvelin::window::test {
namespace {

// Compares the running main window with a table of its design. Design is read in three ways: as
// the parameters of MainWindowDesign, as the bottom-to-top order of the children in each
// container, and as the list of controls that Tab must skip. The order of rows within a container
// therefore matters, and a control added to the window needs a row at its stacking position or an
// exception in childNames. The remaining tests check start values, radio groups, colours, fonts
// and the geometry after a resize.
constexpr int SizesItself = -1;  // a label whose size follows its text

// policyFor turns these into Qt focus policies. ClickOnly and None differ in that check, but are
// alike to the Tab test, which must reach neither.
enum class Focus {
    TabStop,    // reached with Tab and by clicking
    ClickOnly,  // an edit box without a tab stop: focused by a click only
    None,       // a button or check box without a tab stop, a label, a picture
};

// One control as designed. The text and hint are decoded as UTF-8, since they hold Czech letters;
// the object names are plain ASCII and go through fromLatin1.
struct ControlRow {
    const char* name;
    const char* container;
    // For a label that sizes itself, width and height are both -1; the position still counts,
    // because topLeft() does not depend on the size.
    QRect place;  // relative to the container
    const char* text;
    const char* hint;
    Focus focus;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ControlRow. Without it a parameter would be printed as raw bytes.
void PrintTo(const ControlRow& row, std::ostream* out)
{
    *out << row.name;
}

// The window's design, one row per control.
const ControlRow Design[] = {
    {"Edit5", "Form1", {55, 32, 0, 21}, "", "", Focus::TabStop},
    {"Panel2", "Form1", {0, 0, 800, 63}, "", "", Focus::None},
    {"Image25", "Panel2", {8, 6, 90, 43}, "", "", Focus::None},
    {"TlacExcellon", "Panel2", {104, 8, 51, 25}, "Excellon", "Načte soubor pro vrtání", Focus::None},
    {"CheckBox1", "Panel2", {121, 36, 17, 17}, "", "Zobrazí/skryje vrstvu", Focus::None},
    {"Label6", "Panel2", {156, 28, SizesItself, SizesItself}, "10x", "", Focus::None},
    {"CheckBox4", "Panel2", {158, 8, 17, 17}, "", "Starší verze Eagle", Focus::TabStop},
    {"GroupBox1", "Panel2", {176, 5, 97, 42}, "", "Výběr tvaru otvorů", Focus::None},
    {"Image6", "GroupBox1", {3, 8, 17, 17}, "", "", Focus::None},
    {"Image7", "GroupBox1", {27, 8, 17, 17}, "", "", Focus::None},
    {"Image8", "GroupBox1", {51, 8, 17, 17}, "", "", Focus::None},
    {"Image9", "GroupBox1", {75, 8, 17, 17}, "", "", Focus::None},
    {"RadioButton6", "GroupBox1", {5, 25, 17, 15}, "", "", Focus::TabStop},
    {"RadioButton7", "GroupBox1", {29, 25, 17, 16}, "", "", Focus::TabStop},
    {"RadioButton8", "GroupBox1", {53, 25, 17, 15}, "", "", Focus::TabStop},
    {"RadioButton9", "GroupBox1", {77, 25, 17, 15}, "", "", Focus::TabStop},
    {"GroupBox2", "Panel2", {276, 3, 150, 50}, "", "", Focus::None},
    {"Edit3", "GroupBox2", {3, 8, 25, 21}, "0", "Tolerance původních vrtáků", Focus::ClickOnly},
    {"RadioButton1", "GroupBox2", {30, 12, 89, 14}, "+/-Tolerance", "", Focus::TabStop},
    {"Edit4", "GroupBox2", {3, 29, 25, 21}, "32", "Všechny vrtáky stejné", Focus::ClickOnly},
    {"RadioButton2", "GroupBox2", {30, 33, 89, 14}, "Vlastní průměr", "", Focus::TabStop},
    {"Label7", "GroupBox2", {125, 32, SizesItself, SizesItself}, "mil", "", Focus::None},
    {"Button1", "GroupBox2", {120, 10, 25, 17}, "Edit", "Otevře Editor", Focus::TabStop},
    {"TlacMaskaPlt", "Panel2", {448, 8, 67, 25}, "Maska HPGL", "Načte soubor HPGL jako masku", Focus::None},
    {"CheckBox2", "Panel2", {474, 36, 17, 17}, "", "Zobrazí/skryje vrstvu", Focus::None},
    {"Edit2", "Panel2", {520, 10, 25, 21}, "0", "", Focus::ClickOnly},
    {"Label5", "Panel2", {548, 11, SizesItself, SizesItself}, "px", "", Focus::None},
    {"Label3", "Panel2", {520, 36, SizesItself, SizesItself}, "Tl.čáry", "", Focus::None},
    {"TlacMaskaBMP", "Panel2", {576, 8, 43, 25}, "BMP", "Načte obrázek jako masku", Focus::None},
    {"CheckBox3", "Panel2", {590, 36, 17, 17}, "", "Zobrazí/skryje vrstvu", Focus::None},
    {"Edit1", "Panel2", {656, 10, 25, 21}, "100", "Měřítko při vykreslení masek", Focus::ClickOnly},
    {"Label1", "Panel2", {683, 13, SizesItself, SizesItself}, "%", "", Focus::None},
    {"Label2", "Panel2", {652, 36, SizesItself, SizesItself}, "Měřítko", "", Focus::None},
    {"BitBtn1", "Panel2", {712, 16, 25, 25}, "", "Překreslit vybrané", Focus::TabStop},
    {"TlacReset", "Panel2", {752, 16, 35, 25}, "Reset", "Smaže vybrané vrstvy masky", Focus::None},
    {"ScrollBox1", "Form1", {0, 63, 800, 600}, "", "", Focus::None},
    {"Panel1", "Form1", {0, 663, 800, 33}, "", "", Focus::None},
    {"TlacZdroj", "Panel1", {8, 5, 75, 21}, "Vstup HPGL", "Načte a zobrazí soubor HPGL ke zpracování", Focus::None},
    {"Label4", "Panel1", {200, 5, 378, 20}, "Nástroj na odstranění nežádoucího obsahu z HPGL", "", Focus::None},
    {"SpeedButton1", "Panel1", {632, 3, 23, 22}, "", "", Focus::None},
    {"TlacVystup",
     "Panel1",
     {715, 5, 75, 21},
     "Uložit HPGL",
     "Provede subtrakci  a uloží soubor s  předponou New",
     Focus::None},
};

QString textOf(QWidget* widget)
{
    // Push, tool and radio buttons and check boxes all derive from QAbstractButton, so one cast
    // covers them.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    // Reached by widgets without a caption, such as plain panels. The null QString compares equal
    // to the empty string made from a row's "".
    return {};
}

Qt::FocusPolicy policyFor(Focus focus)
{
    switch (focus) {
    case Focus::TabStop:
        return Qt::StrongFocus;
    case Focus::ClickOnly:
        return Qt::ClickFocus;
    case Focus::None:
        // Leaves the switch for the NoFocus return, which also gives the function a result on
        // every path.
        break;
    }
    return Qt::NoFocus;
}

class MainWindowDesign : public WindowTest, public ::testing::WithParamInterface<ControlRow> {};

TEST_P(MainWindowDesign, ControlIsAtItsPlaceWithItsCaptionHintAndTabStop)
{
    const ControlRow& row = GetParam();
    QWidget* widget = control(row.name);
    // Both ASSERTs end the test before a null pointer is dereferenced in the checks below.
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(widget->parentWidget(), nullptr);
    EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(row.container));
    EXPECT_EQ(widget->pos(), row.place.topLeft());
    // Testing the width alone is enough, because rows use SizesItself for both dimensions or for
    // neither.
    if (row.place.width() != SizesItself) {
        EXPECT_EQ(widget->size(), row.place.size());
    } else {
        EXPECT_EQ(widget->size(), widget->sizeHint()) << "a label takes the size of its text";
    }
    EXPECT_EQ(textOf(widget), QString::fromUtf8(row.text));
    EXPECT_EQ(widget->toolTip(), QString::fromUtf8(row.hint));
    EXPECT_EQ(widget->focusPolicy(), policyFor(row.focus));
    // Qt counts a shown widget as visible even when it is covered or has no area, so this holds
    // for Edit5 with its width of 0.
    EXPECT_TRUE(widget->isVisible());
}

// The control's name becomes the test's name, so names in Design must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryControl, MainWindowDesign, ::testing::ValuesIn(Design),
                         [](const auto& info) { return std::string(info.param.name); });

// The controls of the design, without the arc mode box that was added to the command bar later.
QStringList childNames(const QWidget* container)
{
    QStringList names;
    // Qt keeps child widgets in stacking order, the bottom one first, and raise() or lower() moves
    // a widget within this list. Reading the list is thus enough to check the stacking.
    for (const QObject* child : container->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        // Leaves out separate windows that merely have this parent, unnamed helpers, and Qt's
        // internal children, whose names start with qt_.
        if (widget && !widget->isWindow() && !widget->objectName().isEmpty() &&
            !widget->objectName().startsWith(u"qt_") && widget->objectName() != u"CheckBoxArcs")
            names << widget->objectName();
    }
    return names;
}

TEST_F(WindowTest, ControlsAreStackedInTheOrderOfTheDesign)
{
    std::map<QString, QStringList> byContainer;
    // Appending keeps the order of the rows, so each list runs from the bottom child to the top
    // one. For Form1 that is Edit5, Panel2, ScrollBox1, Panel1.
    for (const ControlRow& row : Design)
        byContainer[QString::fromLatin1(row.container)] << QString::fromLatin1(row.name);
    for (const auto& [container, names] : byContainer) {
        // findChild searches descendants only and would not return the form itself, hence the
        // separate case.
        QWidget* widget = container == u"Form1" ? &form1() : form1().findChild<QWidget*>(container);
        ASSERT_NE(widget, nullptr) << container.toStdString();
        EXPECT_EQ(childNames(widget), names) << container.toStdString();
    }
}

TEST_F(WindowTest, StartsWithTheDefaultsOfAFreshStart)
{
    EXPECT_EQ(form1().windowTitle(), QStringLiteral("Korvelin"));
    // The height is the sum of the tool bar, the drawing area and the command bar: 63 + 600 + 33 =
    // 696.
    EXPECT_EQ(form1().size(), QSize(800, 696));
    EXPECT_EQ(focused(), form1().Edit5);

    EXPECT_EQ(form1().Edit3->text(), QStringLiteral("0"));    // tolerance
    EXPECT_EQ(form1().Edit4->text(), QStringLiteral("32"));   // own diameter
    EXPECT_EQ(form1().Edit2->text(), QStringLiteral("0"));    // mask line width
    EXPECT_EQ(form1().Edit1->text(), QStringLiteral("100"));  // scale
    for (QLineEdit* edit : {form1().Edit1, form1().Edit2, form1().Edit3, form1().Edit4})
        EXPECT_EQ(edit->maxLength(), 3) << edit->objectName().toStdString();

    EXPECT_TRUE(form1().RadioButton1->isChecked());
    EXPECT_FALSE(form1().RadioButton2->isChecked());
    EXPECT_TRUE(form1().RadioButton6->isChecked());
    for (QRadioButton* shape : {form1().RadioButton7, form1().RadioButton8, form1().RadioButton9})
        EXPECT_FALSE(shape->isChecked());
    for (QCheckBox* box : {form1().CheckBox1, form1().CheckBox2, form1().CheckBox3, form1().CheckBox4})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();

    EXPECT_FALSE(forms->Form2.isVisible());
    EXPECT_FALSE(forms->Form3.isVisible());
    EXPECT_TRUE(session().state.SourceName.empty());
}

TEST_F(WindowTest, TheChoiceOfShapeAndOfDiameterAreSeparateGroups)
{
    // RadioButton8 lies in GroupBox1 and RadioButton2 in GroupBox2. Each click must clear the
    // default of its own group, RadioButton6 or RadioButton1, and leave the other group's choice
    // alone.
    click(form1().RadioButton8);
    click(form1().RadioButton2);
    EXPECT_TRUE(form1().RadioButton8->isChecked());
    EXPECT_FALSE(form1().RadioButton6->isChecked());
    EXPECT_TRUE(form1().RadioButton2->isChecked());
    EXPECT_FALSE(form1().RadioButton1->isChecked());
}

TEST_F(WindowTest, BarsShowTheirColours)
{
    // Empty spots of each bar, inside the bevel.
    const QImage toolBar = form1().Panel2->grab().toImage();
    // x = 440 falls in the gap between GroupBox2, which ends at 276 + 150 = 426, and TlacMaskaPlt,
    // which starts at 448. A control moved into that gap would break this check.
    EXPECT_EQ(toolBar.pixelColor(440, 50), QColor(192, 220, 192));
    const QImage commandBar = form1().Panel1->grab().toImage();
    // Likewise between TlacZdroj, which ends at 8 + 75 = 83, and Label4, which starts at 200.
    EXPECT_EQ(commandBar.pixelColor(190, 16), QColor(166, 202, 240));
}

TEST_F(WindowTest, FontsHaveTheirCharacterHeights)
{
    // pixelSize() returns -1 for a font set in points, so these checks also require sizes given in
    // pixels.
    EXPECT_EQ(form1().font().pixelSize(), 11);
    EXPECT_EQ(form1().TlacZdroj->font().pixelSize(), 11);
    EXPECT_EQ(form1().Label4->font().pixelSize(), 16);
    EXPECT_EQ(forms->Form3.Label1->font().pixelSize(), 16);
    EXPECT_EQ(forms->Form2.Memo1->font().pixelSize(), 13);
    EXPECT_TRUE(forms->Form2.Memo1->font().bold());
}

struct WindowSize {
    int width;
    int height;
};

// Serves the failure messages and, through PrintToString, the test names below: "1200x900" holds
// only characters that a test name may have.
void PrintTo(const WindowSize& size, std::ostream* out)
{
    *out << size.width << 'x' << size.height;
}

class Resizing : public WindowTest, public ::testing::WithParamInterface<WindowSize> {};

TEST_P(Resizing, TheDrawingAreaTakesTheChangeAndTheBarsKeepTheirHeightsAndControls)
{
    const auto [width, height] = GetParam();
    // Filled before the resize. findChildren is recursive, so the contents of the group boxes are
    // recorded too.
    std::map<QString, QRect> before;
    // The casts give both panels the one element type that the braced list needs.
    for (QWidget* bar : {static_cast<QWidget*>(form1().Panel1), static_cast<QWidget*>(form1().Panel2)})
        for (QWidget* child : bar->findChildren<QWidget*>())
            before[child->objectName()] = child->geometry();

    form1().resize(width, height);
    // Lets events queued by the resize run before any geometry is read.
    QApplication::processEvents();

    EXPECT_EQ(form1().Panel2->geometry(), QRect(0, 0, width, 63));
    EXPECT_EQ(form1().Panel1->geometry(), QRect(0, height - 33, width, 33));
    // The bars take 63 + 33 = 96 pixels of the height, so a window of 640 x 400 leaves an area of
    // 640 x 304.
    EXPECT_EQ(form1().ScrollBox1->geometry(), QRect(0, 63, width, height - 96));
    // Geometry is relative to the parent, so the controls of Panel1 keep theirs although the bar
    // itself moves down. At a width of 640 those further right are cut off, not shifted.
    for (QWidget* bar : {static_cast<QWidget*>(form1().Panel1), static_cast<QWidget*>(form1().Panel2)})
        for (QWidget* child : bar->findChildren<QWidget*>())
            EXPECT_EQ(child->geometry(), before[child->objectName()]) << child->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sizes, Resizing,
                         ::testing::Values(WindowSize{1200, 900}, WindowSize{1000, 696}, WindowSize{800, 1000},
                                           WindowSize{640, 400}),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

TEST_F(WindowTest, TabSkipsTheControlsWithoutATabStop)
{
    std::set<QString> visited;
    QWidget* first = form1().nextInFocusChain();
    // The focus chain is a ring that also holds widgets without a tab stop. Coming back to the
    // form ends the walk if nothing accepts Tab.
    while (first != &form1() && !(first->focusPolicy() & Qt::TabFocus))
        first = first->nextInFocusChain();
    EXPECT_EQ(first, form1().Edit5) << "the focus sink is first in the tab order";

    // Design has ten rows with a tab stop, so 30 steps are enough to go round more than once. The
    // name is recorded before Tab is pressed, so the starting control counts as visited.
    for (int i = 0; i < 30; ++i) {
        visited.insert(focused()->objectName());
        QTest::keyClick(focused(), Qt::Key_Tab);
    }
    for (const ControlRow& row : Design) {
        if (row.focus != Focus::TabStop) {
            EXPECT_EQ(visited.count(QString::fromLatin1(row.name)), 0u) << row.name << " has no tab stop";
        }
    }
    // Only these five must be reached. The other radio buttons have a tab stop in Design, but this
    // test expects nothing of them either way.
    for (const char* name : {"Edit5", "CheckBox4", "RadioButton1", "Button1", "BitBtn1"})
        EXPECT_EQ(visited.count(QString::fromLatin1(name)), 1u) << name << " is a tab stop";
}

}  // namespace
}  // namespace korvelin::window::test
