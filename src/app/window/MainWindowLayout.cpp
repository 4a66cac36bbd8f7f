// Building the main window: every control at its place, with its caption, hint, default and
// tab stop, created in stacking order (later controls lie above earlier ones).
#include "app/window/BarPanel.h"
#include "app/window/DrawingView.h"
#include "app/window/Look.h"
#include "app/window/MainWindow.h"
#include "app/window/Pictures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

namespace korvelin::window {

namespace {

// The two bar heights are fixed, and placeBars gives the drawing area the rest. In a window 500
// high the area starts at 63 and is 500 - 63 - 33 = 404 high, and the command bar starts at 467.
constexpr int ToolBarHeight = 63;
constexpr int CommandBarHeight = 33;
// The longest text a setting box holds, in characters, so a typed number ends at 999. Qt cuts
// longer text set by the program too, so a default or a restored value must fit.
constexpr int SettingMaxLength = 3;

// What NoStop means depends on the control: a button or check box then takes no focus at all
// (buttonFocus), while a setting box still takes it on a click (settingEdit).
enum class Tab { Stop, NoStop };

// Returns the control with its own type, so a caller can create, place and keep it in one
// expression. The place is in the parent's coordinates, and the parent given to the constructor
// owns the control.
template <class Control>
Control* placed(Control* control, const char* name, QRect place)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(place);
    return control;
}

// Buttons and check boxes without a tab stop take no focus at all; a click leaves it where it is.
Qt::FocusPolicy buttonFocus(Tab tab)
{
    return tab == Tab::Stop ? Qt::StrongFocus : Qt::NoFocus;
}

QPushButton* button(QWidget* parent, const char* name, QRect place, const QString& caption, const QString& hint,
                    Tab tab)
{
    auto* control = placed(new QPushButton(caption, parent), name, place);
    control->setToolTip(hint);
    control->setFocusPolicy(buttonFocus(tab));
    // Qt lets an auto-default button in a dialog answer Enter; here that is switched off.
    control->setAutoDefault(false);
    return control;
}

QCheckBox* checkBox(QWidget* parent, const char* name, QRect place, const QString& hint, Tab tab)
{
    auto* control = placed(new QCheckBox(parent), name, place);
    control->setToolTip(hint);
    control->setFocusPolicy(buttonFocus(tab));
    return control;
}

QRadioButton* radioButton(QWidget* parent, const char* name, QRect place, const QString& caption)
{
    auto* control = placed(new QRadioButton(caption, parent), name, place);
    control->setFocusPolicy(Qt::StrongFocus);
    return control;
}

// A setting box. Without a tab stop it still takes the focus when clicked, so the user can type.
QLineEdit* settingEdit(QWidget* parent, const char* name, QRect place, const QString& text, const QString& hint,
                       Tab tab)
{
    auto* control = placed(new QLineEdit(text, parent), name, place);
    control->setMaxLength(SettingMaxLength);
    control->setToolTip(hint);
    control->setFocusPolicy(tab == Tab::Stop ? Qt::StrongFocus : Qt::ClickFocus);
    return control;
}

// A label that takes the size of its text.
QLabel* label(QWidget* parent, const char* name, QPoint at, const QString& text)
{
    auto* control = new QLabel(text, parent);
    control->setObjectName(QString::fromLatin1(name));
    // The size comes from the font in force now; a font set later does not resize the label by
    // itself.
    control->adjustSize();
    control->move(at);
    return control;
}

QLabel* picture(QWidget* parent, const char* name, QRect place, const QPixmap& pixmap)
{
    auto* control = placed(new QLabel(parent), name, place);
    control->setPixmap(pixmap);
    // A QLabel centres its picture vertically unless told otherwise; this pins the picture to the
    // top left corner of its place.
    control->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return control;
}

// A function, not a constant: the text is translated when the window is built.
QString layerHint()
{
    return TForm1::tr("Zobrazí/skryje vrstvu");
}

}  // namespace

// Must run before the connect methods and settingValues, which use the controls made here. The
// order of creation is also Qt's default tab order, so moving a line can change both what Tab
// reaches next and what covers what.
void TForm1::createControls()
{
    // The focus sink comes first: it is first in the tab order and holds the focus at start.
    Edit5 = placed(new QLineEdit(this), "Edit5", QRect(55, 32, 0, 21));
    // The box is 0 wide, so it can hold the keyboard focus without being seen.
    Edit5->setFocusPolicy(Qt::StrongFocus);

    createToolBar();
    createDrawingArea();
    createCommandBar();
    // The bars and the scroll area have no useful geometry until now, and placeBars uses all
    // three, so it has to follow their creation.
    placeBars();
    Edit5->setFocus();
}

// Places are relative to the bar. Each layer's box sits under its load button: the drill button
// spans 104 to 155 and its box 121 to 138, both centred on 129.5.
void TForm1::createToolBar()
{
    Panel2 = new BarPanel(LightGreen, 3, this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    QWidget* bar = Panel2;

    Image25 = picture(bar, "Image25", QRect(8, 6, 90, 43), logoPicture());
    TlacExcellon = button(bar, "TlacExcellon", QRect(104, 8, 51, 25), QStringLiteral("Excellon"),
                          tr("Načte soubor pro vrtání"), Tab::NoStop);
    CheckBox1 = checkBox(bar, "CheckBox1", QRect(121, 36, 17, 17), layerHint(), Tab::NoStop);
    Label6 = label(bar, "Label6", QPoint(156, 28), QStringLiteral("10x"));
    CheckBox4 = checkBox(bar, "CheckBox4", QRect(158, 8, 17, 17), tr("Starší verze Eagle"), Tab::Stop);
    createShapeGroup();
    createDiameterGroup();
    TlacMaskaPlt = button(bar, "TlacMaskaPlt", QRect(448, 8, 67, 25), tr("Maska HPGL"),
                          tr("Načte soubor HPGL jako masku"), Tab::NoStop);
    CheckBox2 = checkBox(bar, "CheckBox2", QRect(474, 36, 17, 17), layerHint(), Tab::NoStop);
    Edit2 = settingEdit(bar, "Edit2", QRect(520, 10, 25, 21), QStringLiteral("0"), QString(), Tab::NoStop);
    Label5 = label(bar, "Label5", QPoint(548, 11), QStringLiteral("px"));
    Label3 = label(bar, "Label3", QPoint(520, 36), tr("Tl.čáry"));
    TlacMaskaBMP = button(bar, "TlacMaskaBMP", QRect(576, 8, 43, 25), QStringLiteral("BMP"),
                          tr("Načte obrázek jako masku"), Tab::NoStop);
    CheckBox3 = checkBox(bar, "CheckBox3", QRect(590, 36, 17, 17), layerHint(), Tab::NoStop);
    Edit1 = settingEdit(bar, "Edit1", QRect(656, 10, 25, 21), QStringLiteral("100"), tr("Měřítko při vykreslení masek"),
                        Tab::NoStop);
    Label1 = label(bar, "Label1", QPoint(683, 13), QStringLiteral("%"));
    Label2 = label(bar, "Label2", QPoint(652, 36), tr("Měřítko"));
    // The button has a picture and no caption, so the hint is the only text that tells what it
    // does.
    BitBtn1 = button(bar, "BitBtn1", QRect(712, 16, 25, 25), QString(), tr("Překreslit vybrané"), Tab::Stop);
    BitBtn1->setIcon(QIcon(redrawPicture()));
    BitBtn1->setIconSize(QSize(16, 16));
    TlacReset = button(bar, "TlacReset", QRect(752, 16, 35, 25), QStringLiteral("Reset"),
                       tr("Smaže vybrané vrstvy masky"), Tab::NoStop);
}

// Four columns 24 pixels apart, each a picture above its radio button. The order matters:
// settingValues numbers the buttons 0 to 3 from RadioButton6 to RadioButton9, and
// showSettingValues picks them by the same number, so a button moved to another column would stand
// under the wrong shape.
void TForm1::createShapeGroup()
{
    GroupBox1 = placed(new QGroupBox(Panel2), "GroupBox1", QRect(176, 5, 97, 42));
    GroupBox1->setToolTip(tr("Výběr tvaru otvorů"));
    Image6 = picture(GroupBox1, "Image6", QRect(3, 8, 17, 17), shapePicture(HoleShape::Circle));
    Image7 = picture(GroupBox1, "Image7", QRect(27, 8, 17, 17), shapePicture(HoleShape::Square));
    Image8 = picture(GroupBox1, "Image8", QRect(51, 8, 17, 17), shapePicture(HoleShape::Octagon));
    Image9 = picture(GroupBox1, "Image9", QRect(75, 8, 17, 17), shapePicture(HoleShape::Diamond));
    RadioButton6 = radioButton(GroupBox1, "RadioButton6", QRect(5, 25, 17, 15), QString());
    RadioButton7 = radioButton(GroupBox1, "RadioButton7", QRect(29, 25, 17, 16), QString());
    RadioButton8 = radioButton(GroupBox1, "RadioButton8", QRect(53, 25, 17, 15), QString());
    RadioButton9 = radioButton(GroupBox1, "RadioButton9", QRect(77, 25, 17, 15), QString());
    // Checked before settingChanged is connected, so the default leaves no step to undo.
    RadioButton6->setChecked(true);
}

// Radio buttons exclude each other only among siblings of one parent, so this group box keeps the
// diameter choice independent of the hole shape. Each choice has its value box to the left: Edit3
// for the tolerance, Edit4 for the user's own diameter.
void TForm1::createDiameterGroup()
{
    GroupBox2 = placed(new QGroupBox(Panel2), "GroupBox2", QRect(276, 3, 150, 50));
    Edit3 = settingEdit(GroupBox2, "Edit3", QRect(3, 8, 25, 21), QStringLiteral("0"), tr("Tolerance původních vrtáků"),
                        Tab::NoStop);
    RadioButton1 = radioButton(GroupBox2, "RadioButton1", QRect(30, 12, 89, 14), QStringLiteral("+/-Tolerance"));
    Edit4 = settingEdit(GroupBox2, "Edit4", QRect(3, 29, 25, 21), QStringLiteral("32"), tr("Všechny vrtáky stejné"),
                        Tab::NoStop);
    RadioButton2 = radioButton(GroupBox2, "RadioButton2", QRect(30, 33, 89, 14), tr("Vlastní průměr"));
    Label7 = label(GroupBox2, "Label7", QPoint(125, 32), QStringLiteral("mil"));
    // Starts at 120, just where the 89 wide radio button from 30 ends at 119; a wider caption box
    // there would run under it.
    Button1 =
        button(GroupBox2, "Button1", QRect(120, 10, 25, 17), QStringLiteral("Edit"), tr("Otevře Editor"), Tab::Stop);
    RadioButton1->setChecked(true);
}

void TForm1::createDrawingArea()
{
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // A scroll area takes the focus by default and scrolls on the arrow keys. Without focus it
    // leaves a click's focus, and those keys, to the sink.
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    ScrollBox1->setBackgroundRole(QPalette::Window);
    // The view keeps its own size. Were it stretched to the visible area, zoomAround and panTo
    // would have no reliable scroll range to work with.
    ScrollBox1->setWidgetResizable(false);
    drawingView_ = new DrawingView(session_.images, session_.stack.order(), ScrollBox1);
    drawingView_->setObjectName(QStringLiteral("DrawingView"));
    // The scroll area takes ownership of the view and moves it into its viewport, which is why
    // wheel positions are mapped to the viewport before zooming.
    ScrollBox1->setWidget(drawingView_);
}

void TForm1::createCommandBar()
{
    Panel1 = new BarPanel(SkyBlue, 2, this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    QWidget* bar = Panel1;

    TlacZdroj = button(bar, "TlacZdroj", QRect(8, 5, 75, 21), tr("Vstup HPGL"),
                       tr("Načte a zobrazí soubor HPGL ke zpracování"), Tab::NoStop);
    // The full HPGL mode sits in the free space between the source button and the caption.
    CheckBoxArcs =
        checkBox(bar, "CheckBoxArcs", QRect(92, 7, 90, 17),
                 tr("Kreslit oblouky, kruhy a vyplněné plochy (HPGL/2) místo ukončení zpracování"), Tab::NoStop);
    CheckBoxArcs->setText(tr("Plné HPGL"));
    Label4 = placed(new QLabel(tr("Nástroj na odstranění nežádoucího obsahu z HPGL"), bar), "Label4",
                    QRect(200, 5, 378, 20));
    // The place is fixed, so the larger font does not change the label's size; a longer
    // translation is cut at 378 pixels.
    Label4->setFont(uiFont(LargeLabelPixels));
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SpeedButton1 = placed(new QToolButton(bar), "SpeedButton1", QRect(632, 3, 23, 22));
    // Like the other controls of this bar it takes no focus, so clicking it leaves the keyboard
    // where it was.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setIcon(QIcon(infoPicture()));
    SpeedButton1->setIconSize(QSize(16, 16));
    TlacVystup = button(bar, "TlacVystup", QRect(715, 5, 75, 21), tr("Uložit HPGL"),
                        tr("Provede subtrakci  a uloží soubor s  předponou New"), Tab::NoStop);
}

// The bars keep their heights and the drawing area takes whatever the window grows or shrinks by.
void TForm1::placeBars()
{
    const int w = width();
    const int h = height();
    Panel2->setGeometry(0, 0, w, ToolBarHeight);
    Panel1->setGeometry(0, h - CommandBarHeight, w, CommandBarHeight);
    // Below a height of 96 the bars leave no room, and the height stops at 0 instead of going
    // negative. At 80 the command bar starts at 47 and covers the lowest 16 rows of the tool bar,
    // as it was created later.
    ScrollBox1->setGeometry(0, ToolBarHeight, w, std::max(0, h - ToolBarHeight - CommandBarHeight));
}

}  // namespace korvelin::window
