#include "app/window/DrillWindow.h"

#include "app/window/Look.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace korvelin::window {

namespace {

constexpr int ClientWidth = 120;
constexpr int ClientHeight = 333;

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
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      session_(session),
      dialogs_(dialogs)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Excellon"));
    setFont(uiFont(WindowFontPixels));
    move(180, 230);
    setFixedSize(ClientWidth, ClientHeight);

    Label1 = label(this, "Label1", QRect(8, 8, 104, 20), QStringLiteral("Průměr vrtáků"), LargeLabelPixels);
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

    Button1 = new QPushButton(QStringLiteral("Překresli"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(24, 296, 75, 25);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

// Redraws the drill layer with the diameters as edited here. The redraw itself arrives with the
// drill reader; without a loaded drill file the user is told so.
void TForm3::Button1Click()
{
    if (!session_.state.DrillLoaded)
        dialogs_.showMessage(this, QString::fromUtf8(notice::NoFile));
}

}  // namespace korvelin::window
