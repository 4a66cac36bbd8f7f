// The viewing side of the main window: the frame with the status bar below the command bar,
// the zoom of the drawing area, the result view of the last save, and the shortcuts. Layer
// places stay in drawing pixels whatever the zoom; the drawing view converts.
#include "app/window/DrawingView.h"
#include "app/window/MainWindow.h"
#include "app/window/PenMemory.h"
#include "app/window/ResultOverlay.h"
#include "app/window/StatusBar.h"
#include "app/window/WindowFrame.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace korvelin::window {

namespace {

// The colour of the stretches a save lifted the pen over: magenta, apart from the blue drawing
// and from the red and green of the mask layers.
constexpr QRgb LiftedColour = 0xFFFF00FFu;

QRgb screenColour(Color colour)
{
    return qRgb(redOf(colour), greenOf(colour), blueOf(colour));
}

}  // namespace

StatusBar& TForm1::statusBar()
{
    return *frame_->statusBar();
}

QString TForm1::shortName(const std::string& path)
{
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
}

void TForm1::createFrame()
{
    frame_ = std::make_unique<WindowFrame>();
    frame_->setWindowTitle(windowTitle());
    frame_->setFont(font());
    frame_->holdForm(this);
    busy_ = std::make_unique<BusyWork>(*statusBar().progress);
    busy_->holdInputOf(this);
    connect(busy_.get(), &BusyWork::started, this, [this] { drawingView_->freeze(); });
    connect(busy_.get(), &BusyWork::finished, this, [this] { drawingView_->thaw(); });
    connect(statusBar().CheckBoxResult, &QCheckBox::toggled, this, &TForm1::showResult);
    statusBar().penWidth->setValue(rememberedPenWidth());
    connect(statusBar().penWidth, &QDoubleSpinBox::valueChanged, this, &TForm1::penWidthChanged);
    connect(statusBar().alignButton, &QPushButton::clicked, this, &TForm1::alignActiveLayer);
    // The save needs only one bit per pixel of the composed masks; the layers stay in colour.
    session_.composeWorkInBits(true);
    // The HPGL mask is one colour on white: its bits and colour show the same pixels.
    session_.holdHpglMaskInBits(true);
    // The drawing and the drill layer have few colours: a byte a pixel and a palette hold them.
    session_.holdLayersInIndex(true);
    // Every save is measured for the status bar; the optimised order is the user's choice, kept.
    session_.outputOptions.measure = true;
    session_.outputOptions.optimise = rememberedOptimiseOrder();
    statusBar().optimiseOrder->setChecked(session_.outputOptions.optimise);
    connect(statusBar().optimiseOrder, &QCheckBox::toggled, this, [this](bool on) {
        session_.outputOptions.optimise = on;
        rememberOptimiseOrder(on);
    });
    showZoom();
}

void TForm1::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (frame_)
        frame_->setVisible(visible);
}

void TForm1::createShortcuts()
{
    const auto shortcut = [this](QKeySequence keys, void (TForm1::*handler)()) {
        auto* made = new QShortcut(keys, frame_.get());
        made->setContext(Qt::WindowShortcut);
        connect(made, &QShortcut::activated, this, handler);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), &TForm1::TlacZdrojClick);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &TForm1::TlacVystupClick);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), &TForm1::saveAs);
    // The button's context menu offers the same, so that it can be found without the keys.
    auto* saveAsAction = new QAction(tr("Uložit jako…\tCtrl+Shift+S"), TlacVystup);
    saveAsAction->setObjectName(QStringLiteral("ActionSaveAs"));
    connect(saveAsAction, &QAction::triggered, this, &TForm1::saveAs);
    TlacVystup->addAction(saveAsAction);
    TlacVystup->setContextMenuPolicy(Qt::ActionsContextMenu);
    shortcut(QKeySequence(Qt::Key_F1), &TForm1::SpeedButton1Click);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus), &TForm1::zoomIn);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), &TForm1::zoomIn);  // "+" without Shift
    shortcut(QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus), &TForm1::zoomIn);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), &TForm1::zoomOut);
    shortcut(QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus), &TForm1::zoomOut);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_0), &TForm1::zoomToFit);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_1), &TForm1::zoomToOneToOne);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_L), &TForm1::alignActiveLayer);
    // With the focus in a setting box these are the box's own; from the focus sink the key
    // handler runs them (FormKeyDown).
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), &TForm1::undo);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TForm1::redo);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), &TForm1::redo);
    shortcut(QKeySequence(Qt::Key_Home), &TForm1::moveActiveLayerHome);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), &TForm1::moveActiveLayerHome);
}

void TForm1::connectViewHandlers()
{
    connect(drawingView_, &DrawingView::pointerMoved, this, [this](QPoint at) { showPointer(at); });
    connect(drawingView_, &DrawingView::zoomWheel, this, [this](int steps, QPoint viewAt) {
        Zoom zoom = drawingView_->zoom();
        for (int i = 0; i < std::abs(steps); ++i)
            zoom = steps > 0 ? zoom.in() : zoom.out(maxReduction());
        zoomAround(zoom, drawingView_->mapTo(ScrollBox1->viewport(), viewAt));
    });
}

// ---------------------------------------------------------------------------------------------
// Zoom

int TForm1::maxReduction() const
{
    const Zoom fit = Zoom::fitting(drawingView_->extent(), ScrollBox1->maximumViewportSize());
    return std::max(Zoom::MinReductionLimit, fit.reduction());
}

// The drawing point under `viewportAt` stays under it.
void TForm1::zoomAround(Zoom zoom, QPoint viewportAt)
{
    const Zoom before = drawingView_->zoom();
    if (zoom == before)
        return;
    QScrollBar* horizontal = ScrollBox1->horizontalScrollBar();
    QScrollBar* vertical = ScrollBox1->verticalScrollBar();
    const QPointF viewAt(viewportAt.x() + horizontal->value(), viewportAt.y() + vertical->value());
    const double ratio =
        double(zoom.magnification()) * before.reduction() / (double(zoom.reduction()) * before.magnification());
    drawingView_->setZoom(zoom);
    horizontal->setValue(int(std::lround(viewAt.x() * ratio)) - viewportAt.x());
    vertical->setValue(int(std::lround(viewAt.y() * ratio)) - viewportAt.y());
    showZoom();
}

// The keys zoom around the middle of the visible area.
void TForm1::zoomIn()
{
    zoomAround(drawingView_->zoom().in(), ScrollBox1->viewport()->rect().center());
}

void TForm1::zoomOut()
{
    zoomAround(drawingView_->zoom().out(maxReduction()), ScrollBox1->viewport()->rect().center());
}

void TForm1::zoomToFit()
{
    drawingView_->setZoom(Zoom::fitting(drawingView_->extent(), ScrollBox1->maximumViewportSize()));
    ScrollBox1->horizontalScrollBar()->setValue(0);
    ScrollBox1->verticalScrollBar()->setValue(0);
    showZoom();
}

void TForm1::zoomToOneToOne()
{
    zoomAround(Zoom(), ScrollBox1->viewport()->rect().center());
}

// ---------------------------------------------------------------------------------------------
// Status bar

void TForm1::showPointer(QPoint at)
{
    // Plotter Y grows upwards from the drawing's bottom row; without a drawing there is no place.
    const int height = session_.images.Image1.height();
    statusBar().pointer->setText(height > 0 ? pointerText(at.x(), height - at.y() - 1) : QString());
}

void TForm1::showZoom()
{
    statusBar().zoom->setText(zoomText(drawingView_->zoom()));
}

void TForm1::showActiveLayerPlace()
{
    const LayerImage* active = session_.state.ActiveLayer;
    statusBar().layerPlace->setText(active ? layerPlaceText(active->left, active->top) : QString());
}

// What the next save uses: the source when it is a plot, and each switched-on layer with the
// file last drawn into it, also one kept from an earlier source. A layer switched off, by its
// box or by Reset, adds nothing to the save and is not named.
void TForm1::showLoadedFiles()
{
    LoadedFiles used;
    if (sourceIsPlot())
        used.source = shortName(session_.state.SourceFile.path());
    if (const GerberSource* layer = session_.gerberSource()) {
        QStringList drills;
        for (const std::string& drill : layer->drillFiles())
            drills << shortName(drill);
        used.gerber = gerberText(layer->figures(), drills);
    }
    if (session_.stack.checked(MaskLayer::Drill) && loadedFiles_.drill) {
        used.drill = loadedFiles_.drill;
        used.drill->unit = session_.drillUnits();  // a redraw may have read it anew
        used.drill->holes = session_.drillHoles();
    }
    if (session_.stack.checked(MaskLayer::Hpgl))
        used.hpglMask = loadedFiles_.hpglMask;
    if (session_.stack.checked(MaskLayer::Bitmap))
        used.bitmapMask = loadedFiles_.bitmapMask;
    statusBar().files->setText(filesText(used));
}

ResultPicture TForm1::resultOf(const LiftRecorder& lifts) const
{
    const QSize drawing(session_.images.Image1.picture().width(), session_.images.Image1.picture().height());
    // The output draws in the colour the source was loaded in.
    return resultOverlay(lifts, drawing, screenColour(Blue), LiftedColour);
}

void TForm1::showSaved(const SaveResult& saved, const LiftRecorder& lifts, ResultPicture result)
{
    QString savedLine = savedText(shortName(saved.outputPath), lifts.liftsAdded(), lifts.liftedLength());
    if (saved.stats)
        savedLine += QStringLiteral(" – ") + plotStatsText(*saved.stats);
    statusBar().saved->setText(savedLine);
    drawingView_->setResult(std::move(result));
    QCheckBox* box = statusBar().CheckBoxResult;
    box->setEnabled(true);
    box->setChecked(true);
    showResult(true);
}

void TForm1::showAlignment(const QString& found)
{
    alignmentFound_ = found;
    QStringList parts;
    for (const QString& part : {alignmentFound_, drillAdvice_})
        if (!part.isEmpty())
            parts << part;
    statusBar().aligned->setText(parts.join(QStringLiteral(" – ")));
}

void TForm1::updateDrillAdvice()
{
    DrillPlacement placement = DrillPlacement::OnDrawing;
    if (session_.state.DrillLoaded && session_.stack.checked(MaskLayer::Drill)) {
        if (session_.drillHolesMostlyOutside())
            placement = DrillPlacement::MostlyOutside;
        else if (session_.drillMostlyOffInk())
            placement = DrillPlacement::MostlyOffInk;
    }
    drillAdvice_ = drillAdviceText(placement, session_.drillHolesOutside(), session_.drillHoles());
    showAlignment(alignmentFound_);
}

// A layer moved: its place shows, and the drill advice is checked again, as the user may have
// moved the holes onto the ink by hand.
void TForm1::layerMoved()
{
    showActiveLayerPlace();
    if (!drillAdvice_.isEmpty())
        updateDrillAdvice();
    dropResult();
}

// ---------------------------------------------------------------------------------------------
// Result view

void TForm1::showResult(bool shown)
{
    drawingView_->showResult(shown);
}

void TForm1::dropResult()
{
    QCheckBox* box = statusBar().CheckBoxResult;
    if (!box->isEnabled() && !box->isChecked())
        return;
    box->setChecked(false);
    box->setEnabled(false);
    drawingView_->setResult(ResultPicture());
}

}  // namespace korvelin::window
