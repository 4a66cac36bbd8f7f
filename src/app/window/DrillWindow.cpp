#include "app/window/DrillWindow.h"

#include "app/window/Look.h"
#include "app/window/MainWindow.h"
#include "app/window/StatusText.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>

namespace korvelin::window {

namespace {

constexpr int ClientWidth = 120;
constexpr int ClientHeight = 333;
constexpr int LabelRoom = 50 - 15;  // from a row's label to its edit box

// A label at its place, as large as designed or as its text when that is larger. A text that
// would run over the window's right edge in the face at hand is set a pixel smaller at a time
// until it fits: a label is never cut.
QLabel* label(QWidget* parent, const char* name, QRect place, const QString& text, int pixelSize = WindowFontPixels)
{
    auto* control = new QLabel(text, parent);
    control->setObjectName(QString::fromLatin1(name));
    const int room = ClientWidth - place.left();
    for (int size = pixelSize;; --size) {
        control->setFont(uiFont(size));
        if (size <= pixelSize * 3 / 4 || control->sizeHint().width() <= room)
            break;
    }
    control->setGeometry(QRect(place.topLeft(), place.size().expandedTo(control->sizeHint())));
    return control;
}

}  // namespace

TForm3::TForm3(Session& session, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      session_(session), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Excellon"));
    setFont(uiFont(WindowFontPixels));
    move(180, 230);
    setFixedSize(ClientWidth, ClientHeight);

    Label1 = label(this, "Label1", QRect(8, 8, 104, 20), tr("Průměr vrtáků"), LargeLabelPixels);
    Label2 = label(this, "Label2", QRect(48, 30, 18, 13), QStringLiteral("[mil]"));
    Label3 = label(this, "Label3", QRect(6, 48, 111, 13), QStringLiteral("1mil=0.001\"=0.0254mm"));

    // The swatches are painted onto a transparent picture that fills the client area; it lets
    // the mouse through to the rows' boxes.
    QPixmap swatches(ClientWidth, ClientHeight);
    swatches.fill(Qt::transparent);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, ClientWidth, ClientHeight);
    Image1->setPixmap(swatches);
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Button1 = new QPushButton(tr("Překresli"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(24, 296, 75, 25);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

void TForm3::showUnits(DrillUnit unit, const FormatInUse& format)
{
    QString title = QStringLiteral("Excellon ") + QString::fromStdString(unitCaption(unit));
    if (!format.usual())
        title += QStringLiteral(" (") + drillFormatText(format) + u')';
    setWindowTitle(title);
    setFixedSize(widthForTitle(title), ClientHeight);
}

// The title bar holds the caption beside the window's icon and close button; at the designed
// width a caption naming the units would be cut to "Exc…". The window grows to show it whole,
// never narrower than designed; the rows keep their places.
int TForm3::widthForTitle(const QString& title)
{
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    const int buttonsRoom = 4 * metrics.height();  // icon, close button and the margins around them
    return std::max(ClientWidth, metrics.horizontalAdvance(title) + buttonsRoom);
}

void TForm3::addNewRows()
{
    std::deque<ToolTable::Row>& rows = session_.tools.rows();
    for (std::size_t i = rowEdits_.size(); i < rows.size(); ++i)
        addRow(rows[i]);
}

// Row r: the edit box at 50, 23r + 50 (27 x 20), the label at 15, 23r + 52 as large as its text
// and a 15 x 15 swatch at 90, 23r + 52 on the picture behind them. The window neither grows nor
// scrolls, so rows from the twelfth on are cut by its bottom edge or lie below it.
void TForm3::addRow(ToolTable::Row& row)
{
    const int r = row.row;

    auto* edit = new QLineEdit(QString::fromStdString(row.editText), this);
    edit->setGeometry(50, 23 * r + 50, 27, 20);
    edit->show();

    // The label paints the window's background up to the edit box, so that a later file's row
    // hides the label of the row beneath it ("T1" over "T01").
    auto* caption = new QLabel(QString::fromStdString(row.label), this);
    caption->setAutoFillBackground(true);
    caption->move(15, 23 * r + 52);
    caption->adjustSize();
    caption->resize(std::max(caption->width(), LabelRoom), caption->height());
    caption->show();

    QPixmap swatches = Image1->pixmap();
    {
        QPainter painter(&swatches);
        painter.fillRect(QRect(90, 23 * r + 52, 15, 15),
                         QColor(redOf(row.color), greenOf(row.color), blueOf(row.color)));
    }
    Image1->setPixmap(swatches);
    Image1->lower();

    rowEdits_.emplace_back(&row, edit);
    captions_.push_back(caption);
}

TForm3::Kept TForm3::keep() const
{
    return {rowEdits_.size(), Image1->pixmap(), windowTitle()};
}

void TForm3::restore(const Kept& kept)
{
    for (std::size_t i = kept.rows; i < rowEdits_.size(); ++i) {
        delete rowEdits_[i].second;
        delete captions_[i];
    }
    rowEdits_.resize(std::min(kept.rows, rowEdits_.size()));
    captions_.resize(rowEdits_.size());
    Image1->setPixmap(kept.swatches);
    setWindowTitle(kept.title);
}

void TForm3::copyRowTexts()
{
    for (const RowEdit& rowEdit : rowEdits_)
        rowEdit.first->editText = rowEdit.second->text().toStdString();
}

// Redraws the drill layer with the diameters as edited here and the main window's current
// settings; without a loaded drill file the user is told so.
void TForm3::Button1Click()
{
    if (form1_) {
        form1_->redrawDrill();
        return;
    }
    copyRowTexts();
    if (!session_.state.DrillLoaded)
        dialogs_.showMessage(this, noticeText(notice::NoFile), noticeAdvice(notice::NoFile));
}

}  // namespace korvelin::window
