#include "app/window/StatusBar.h"

#include "app/window/ElidedLabel.h"
#include "app/window/StatusText.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace korvelin::window {

namespace {

// A text of the bar. It never widens the window: a long text is cut with "…" instead.
QLabel* statusLabel(QWidget* parent, const char* name)
{
    auto* label = new ElidedLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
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
    // The zoom's text is short and always wanted whole: room for the farthest reduction a large
    // drawing can need.
    zoom->setMinimumWidth(zoom->fontMetrics().horizontalAdvance(zoomText(Zoom::reducedBy(1024))));
    layerPlace = statusLabel(this, "StatusLayer");
    files = statusLabel(this, "StatusFiles");
    saved = statusLabel(this, "StatusSaved");
    CheckBoxResult = new QCheckBox(tr("Výsledek"), this);
    CheckBoxResult->setObjectName(QStringLiteral("CheckBoxResult"));
    CheckBoxResult->setToolTip(tr("Ukáže, kde uložený soubor zvedá pero"));
    CheckBoxResult->setFocusPolicy(Qt::NoFocus);
    CheckBoxResult->setEnabled(false);
    optimiseOrder = new QCheckBox(tr("Optimalizovat pořadí"), this);
    optimiseOrder->setObjectName(QStringLiteral("CheckBoxOptimise"));
    optimiseOrder->setToolTip(tr("Uloží tytéž čáry v pořadí, které se kreslí rychleji"));
    optimiseOrder->setFocusPolicy(Qt::NoFocus);
    penLabel = new QLabel(tr("Pero"), this);
    penLabel->setObjectName(QStringLiteral("LabelPen"));
    penWidth = new QDoubleSpinBox(this);
    penWidth->setObjectName(QStringLiteral("EditPen"));
    penWidth->setToolTip(tr("Šířka pera v mm: otvory se kreslí o ni větší (0 = vypnuto)"));
    penWidth->setRange(0.0, 5.0);
    penWidth->setDecimals(2);
    penWidth->setSingleStep(0.05);
    penWidth->setSuffix(QStringLiteral(" mm"));
    penWidth->setKeyboardTracking(false);  // a redraw once the number is complete, not per digit
    penWidth->setFixedHeight(RowHeight);
    penWidth->setFocusPolicy(Qt::ClickFocus);  // the arrow keys and Tab stay with the drawing's focus sink
    penLabel->setBuddy(penWidth);
    alignButton = new QPushButton(tr("Zarovnat"), this);
    alignButton->setObjectName(QStringLiteral("TlacZarovnat"));
    alignButton->setToolTip(tr("Posune aktivní vrstvu tak, aby co nejvíc otvorů padlo na kresbu (Ctrl+L)"));
    alignButton->setFocusPolicy(Qt::NoFocus);
    alignButton->setFixedHeight(RowHeight);
    aligned = statusLabel(this, "StatusAligned");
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
    grid->addWidget(penLabel, 0, 4);
    grid->addWidget(penWidth, 0, 5);
    grid->addWidget(alignButton, 0, 6);
    grid->addWidget(progress, 0, 7);
    grid->addWidget(files, 1, 0, 1, 2);
    grid->addWidget(saved, 1, 2);
    grid->addWidget(optimiseOrder, 1, 3);
    grid->addWidget(aligned, 1, 4, 1, 4);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 3);
}

}  // namespace korvelin::window
