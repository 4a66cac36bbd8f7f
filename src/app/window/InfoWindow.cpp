#include "app/window/InfoWindow.h"

#include "app/window/InfoText.h"
#include "app/window/Look.h"

#include <QTextEdit>

namespace korvelin::window {

namespace {

constexpr int Margin = 15;
constexpr int TextWidth = 405;
// Low enough for the window, its title bar and a panel to fit a screen 768 pixels high; the
// text scrolls where it needs more.
constexpr int TextHeight = 640;
constexpr int KeysColumn = 170;

}  // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Info"));
    setModal(true);
    setFont(uiFont(WindowFontPixels));

    QPalette sky = palette();
    sky.setColor(QPalette::Window, SkyBlue);
    sky.setColor(QPalette::Base, SkyBlue);
    setPalette(sky);
    setAutoFillBackground(true);
    setFixedSize(TextWidth + 2 * Margin, TextHeight + 2 * Margin);

    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(Margin, Margin, TextWidth, TextHeight);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setLineWrapMode(QTextEdit::WidgetWidth);
    Memo1->setFont(uiFont(InfoTextPixels, true));
    Memo1->setPlainText(infoText());
    // The table of shortcuts: the keys, a tab, what they do.
    Memo1->setTabStopDistance(KeysColumn);
}

}  // namespace korvelin::window
