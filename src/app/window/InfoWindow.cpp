#include "app/window/InfoWindow.h"

#include "app/window/InfoText.h"
#include "app/window/LanguageMemory.h"
#include "app/window/Look.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTextEdit>

namespace korvelin::window {

namespace {

constexpr int Margin = 15;
constexpr int TextWidth = 405;
// Low enough for the window, its title bar and a panel to fit a screen 768 pixels high; the
// text scrolls where it needs more.
constexpr int TextHeight = 640;
constexpr int KeysColumn = 170;
// The language choice: right of the centred title, which ends about 260 pixels in, and left of
// the scroll bar.
constexpr int ChoiceWidth = 80;
constexpr int ChoiceHeight = 20;
constexpr int ScrollBarRoom = 24;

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
    createLanguageChoice();
}

// In the text's viewport, so that it scrolls away with the title; the text keeps its place and size.
void TForm2::createLanguageChoice()
{
    ComboLanguage = new QComboBox(Memo1->viewport());
    ComboLanguage->setObjectName(QStringLiteral("ComboLanguage"));
    // Each language named in itself, as a user who does not read the other one looks for it.
    ComboLanguage->addItem(QStringLiteral("Čeština"), int(InterfaceLanguage::Czech));
    ComboLanguage->addItem(QStringLiteral("English"), int(InterfaceLanguage::English));
    ComboLanguage->setCurrentIndex(ComboLanguage->findData(int(activeLanguage())));
    ComboLanguage->setToolTip(tr("Jazyk oken; platí od příštího spuštění"));
    ComboLanguage->setGeometry(TextWidth - ScrollBarRoom - ChoiceWidth, 0, ChoiceWidth, ChoiceHeight);
    connect(ComboLanguage, &QComboBox::activated, this,
            [this](int index) { rememberLanguage(InterfaceLanguage(ComboLanguage->itemData(index).toInt())); });
    connect(Memo1->verticalScrollBar(), &QScrollBar::valueChanged, ComboLanguage,
            [this](int top) { ComboLanguage->move(ComboLanguage->x(), -top); });
}

}  // namespace korvelin::window
