#include "app/window/StatusBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

namespace korvelin::window {

namespace {

// A text of the bar. It never widens the window: a long text is cut at the bar's edge instead.
QLabel* statusLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    setFixedHeight(Height);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 2, 8, 2);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(0);

    pointer = statusLabel(this, "StatusPointer");
    zoom = statusLabel(this, "StatusZoom");
    layerPlace = statusLabel(this, "StatusLayer");
    files = statusLabel(this, "StatusFiles");
    saved = statusLabel(this, "StatusSaved");
    CheckBoxResult = new QCheckBox(QStringLiteral("Výsledek"), this);
    CheckBoxResult->setObjectName(QStringLiteral("CheckBoxResult"));
    CheckBoxResult->setToolTip(QStringLiteral("Ukáže, kde uložený soubor zvedá pero"));
    CheckBoxResult->setFocusPolicy(Qt::NoFocus);
    CheckBoxResult->setEnabled(false);
    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("StatusProgress"));
    progress->setRange(0, 0);  // busy: the work cannot tell how far it is
    progress->setFixedSize(120, 14);
    progress->setTextVisible(false);
    progress->hide();

    grid->addWidget(pointer, 0, 0);
    grid->addWidget(zoom, 0, 1);
    grid->addWidget(layerPlace, 0, 2);
    grid->addWidget(CheckBoxResult, 0, 3);
    grid->addWidget(progress, 0, 4);
    grid->addWidget(files, 1, 0, 1, 2);
    grid->addWidget(saved, 1, 2, 1, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 3);
}

}  // namespace korvelin::window
