// The mask layers in the main window: the load buttons of the HPGL and bitmap masks, the layer
// boxes, dragging with the mouse, the arrow keys, the alignment, Reset and the redraw of the
// checked layers.
// The rules live in the session's layer stack; the window hands it the user's actions, mirrors
// its state in the check boxes and repaints what changed.
#include "app/window/DrawingView.h"
#include "app/window/FileRefusals.h"
#include "app/window/MainWindow.h"
#include "app/window/PenMemory.h"
#include "app/window/StatusBar.h"
#include "platform/ByteFile.h"
#include "platform/WorkBudget.h"
#include "workflow/PlotProbe.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QSignalBlocker>

#include <utility>

namespace korvelin::window {

void TForm1::connectLayerHandlers()
{
    // A layer's box runs its handler on every change of state the user makes; the changes the
    // program makes are the stack's own and only mirrored (showLayerSwitches).
    connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(CheckBox3, &QCheckBox::toggled, this, &TForm1::CheckBox3Click);
    connect(drawingView_, &DrawingView::buttonPressed, this, &TForm1::layerButtonPressed);
    connect(drawingView_, &DrawingView::pointerMoved, this, &TForm1::layerPointerMoved);
    connect(drawingView_, &DrawingView::buttonReleased, this, &TForm1::layerButtonReleased);
}

// Chooses the HPGL mask file and draws it into the HPGL layer. The flag is cleared before the
// dialog, so a cancel leaves the redraw refusing the layer while it still shows.
void TForm1::TlacMaskaPltClick()
{
    copyControlsToSession();
    const KeptWindow before = keepForCancel();
    session_.state.HpglMaskLoaded = false;
    if (const std::optional<std::string> path = chooseFile(FileKind::Hpgl))
        loadChosenHpglMask(*path, before);
}

// A file that is no plot is turned away before anything changes.
void TForm1::loadChosenHpglMask(const std::string& path)
{
    copyControlsToSession();
    loadChosenHpglMask(path, keepForCancel());
}

void TForm1::loadChosenHpglMask(const std::string& path, const KeptWindow& before)
{
    copyControlsToSession();
    bool plot = true;
    bool cancelled = false;
    try {
        busy_->run([&] { plot = readsAsPlot(path, session_.settings.FullHpgl); });
    } catch (const WorkCancelled&) {
        cancelled = true;
    }
    if (cancelled) {
        runCommand([] { throw WorkCancelled(); }, &before);
        return;
    }
    if (!plot) {
        // The text ends with what to do already.
        dialogs_.showMessage(this, notAPlotMaskText(QFile::decodeName(QByteArray::fromStdString(fullPath(path)))),
                             QString());
        focusSink();
        return;
    }
    loadMaskLayer(path, before, &Session::loadHpglMask, loadedFiles_.hpglMask);
}

// Chooses a picture and copies it into the bitmap layer at the mask scale.
void TForm1::TlacMaskaBMPClick()
{
    copyControlsToSession();
    const KeptWindow before = keepForCancel();
    session_.beginBitmapMaskLoad();
    if (const std::optional<std::string> path = chooseFile(FileKind::Bmp))
        loadChosenPicture(*path, before);
}

void TForm1::loadChosenPicture(const std::string& path)
{
    copyControlsToSession();
    loadChosenPicture(path, keepForCancel());
}

void TForm1::loadChosenPicture(const std::string& path, const KeptWindow& before)
{
    copyControlsToSession();
    loadMaskLayer(path, before, &Session::loadBitmapMask, loadedFiles_.bitmapMask);
}

// Loads a mask layer's file on the worker and names it for the status bar; a cancel puts back
// `before`.
void TForm1::loadMaskLayer(const std::string& path, const KeptWindow& before, void (Session::*load)(const std::string&),
                           QString& loadedName)
{
    dropResult();
    layersRedrawn();
    runCommand(
        [&] {
            fileChosen(path);
            busy_->run([&] { (session_.*load)(path); });
            loadedName = shortName(path);
            focusSink();
        },
        &before);
}

void TForm1::CheckBox1Click()
{
    layerBoxClick(MaskLayer::Drill, CheckBox1->isChecked());
}
void TForm1::CheckBox2Click()
{
    layerBoxClick(MaskLayer::Hpgl, CheckBox2->isChecked());
}
void TForm1::CheckBox3Click()
{
    layerBoxClick(MaskLayer::Bitmap, CheckBox3->isChecked());
}

void TForm1::layerBoxClick(MaskLayer layer, bool on)
{
    runCommand([&] {
        session_.stack.setChecked(layer, on);
        focusSink();
    });
}

// The boxes take the stack's states without running their handlers again: the stack has run
// its own for every change it made.
void TForm1::showLayerSwitches()
{
    const std::pair<QCheckBox*, MaskLayer> boxes[] = {
        {CheckBox1, MaskLayer::Drill}, {CheckBox2, MaskLayer::Hpgl}, {CheckBox3, MaskLayer::Bitmap}};
    for (const auto& [box, layer] : boxes) {
        const QSignalBlocker quiet(box);
        box->setChecked(session_.stack.checked(layer));
    }
}

void TForm1::TlacResetClick()
{
    recordLayerChange();
    runCommand([&] {
        session_.stack.Vymaz();
        focusSink();
    });
    forgetUnchanged();
}

// Redraws the checked layers. The handler leaves the focus alone; a render that runs to its end
// gives it to the sink, so it goes there when the first checked layer is drawn.
void TForm1::BitBtn1Click()
{
    copyControlsToSession();
    const bool renders = redrawWillRender();
    dropResult();
    layersRedrawn();
    if (runDrillCommand([&] { busy_->run([&] { session_.redrawCheckedLayers(); }); }) && renders)
        focusSink();
}

// Whether the redraw will draw a layer: the first checked one, in the order drill, HPGL mask,
// bitmap mask, is loaded.
bool TForm1::redrawWillRender() const
{
    const WorkState& s = session_.state;
    const std::pair<MaskLayer, bool> layers[] = {{MaskLayer::Drill, s.DrillLoaded},
                                                 {MaskLayer::Hpgl, s.HpglMaskLoaded},
                                                 {MaskLayer::Bitmap, s.BitmapMaskLoaded}};
    for (const auto& [layer, loaded] : layers)
        if (session_.stack.checked(layer))
            return loaded;
    return false;
}

void TForm1::alignActiveLayer()
{
    copyControlsToSession();
    const LayerImage* active = session_.state.ActiveLayer;
    const bool drill = active == &session_.images.Image4;
    if (!drill && active != &session_.images.Image2) {
        showAlignment(notAlignableText());
        focusSink();
        return;
    }
    const MaskLayer layer = drill ? MaskLayer::Drill : MaskLayer::Hpgl;
    layersRedrawn();
    const auto align = [&] {
        std::optional<AlignmentResult> found;
        busy_->run([&] { found = session_.alignActiveLayer(); });
        if (found) {
            showAlignment(alignedText(*found, layer, AlignedBy::User));
            if (found->moved()) {
                drawingView_->fitExtent();
                layerMoved();
            }
        }
        focusSink();
    };
    if (drill)
        runDrillCommand(align);
    else
        runCommand(align);
}

void TForm1::penWidthChanged(double millimetres)
{
    rememberPenWidth(millimetres);
    session_.settings.PenWidthMm = millimetres;
    if (session_.gerberSource()) {
        replanGerber();
        return;
    }
    if (session_.state.DrillLoaded)
        redrawDrill();
}

// A Gerber source's paths are planned for the pen: a new width plans them again.
void TForm1::replanGerber()
{
    dropResult();
    statusBar().saved->clear();
    runCommand([&] {
        busy_->run([&] { session_.replanGerber(); });
        drawingView_->refresh();
        showLoadedFiles();
    });
}

void TForm1::nudgeActiveLayer(Direction direction, int pixels)
{
    LayerImage* active = session_.state.ActiveLayer;
    if (!active)
        return;
    recordLayerChange(true);
    const QRect before = placeOf(*active);
    bool moved = false;
    for (int i = 0; i < pixels; ++i)
        moved = session_.stack.nudge(direction) || moved;
    if (moved) {
        drawingView_->showMove(before, placeOf(*active));
        drawingView_->fitExtent();
        layerMoved();
    }
}

// Mouse events over the drawing go to the layer holding the mouse, else to the topmost visible
// layer under the pointer; over no layer they go nowhere.
void TForm1::layerButtonPressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    if (!Dragging && startsPan(at, button)) {
        panning_ = true;
        panGrab_ = at;
        drawingView_->setCursor(Qt::ClosedHandCursor);
        return;
    }
    LayerImage* layer = mouseHolder_ ? mouseHolder_ : session_.stack.layerAt(at.x(), at.y());
    if (layer)
        ControlMouseDown(*layer, button, shift, at.x() - layer->left, at.y() - layer->top);
}

void TForm1::layerPointerMoved(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift)
{
    if (panning_) {
        // As with a drag, a move with no button held means the button went up unseen.
        if (buttons == Qt::NoButton)
            panning_ = false;
        else
            panTo(at);
        return;
    }
    // A move with no button held during a drag means the button went up where the window could
    // not see it (another program took the mouse meanwhile): the drag ends there rather than
    // leave the layer stuck to the pointer.
    if (Dragging && buttons == Qt::NoButton && mouseHolder_)
        ControlMouseUp(*mouseHolder_, Qt::NoButton, shift, at.x() - mouseHolder_->left, at.y() - mouseHolder_->top);
    LayerImage* layer = mouseHolder_ ? mouseHolder_ : session_.stack.layerAt(at.x(), at.y());
    // The layers show the four-way move cursor.
    const Qt::CursorShape shape = layer ? Qt::SizeAllCursor : Qt::ArrowCursor;
    if (drawingView_->cursor().shape() != shape)
        drawingView_->setCursor(shape);
    if (layer)
        ControlMouseMove(*layer, shift, at.x() - layer->left, at.y() - layer->top);
}

void TForm1::layerButtonReleased(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers shift)
{
    if (panning_) {
        panning_ = false;
        drawingView_->setCursor(Qt::ArrowCursor);
        return;
    }
    LayerImage* layer = mouseHolder_ ? mouseHolder_ : session_.stack.layerAt(at.x(), at.y());
    if (layer)
        ControlMouseUp(*layer, button, shift, at.x() - layer->left, at.y() - layer->top);
}

// Any button starts a drag; the layer holds the mouse until a button goes up. The drawing view
// keeps receiving the moves meanwhile, also outside it, as Qt routes every mouse event to the
// widget a button went down on until the buttons are up again.
void TForm1::ControlMouseDown(LayerImage& layer, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    recordLayerChange();
    DragStartX = X;
    DragStartY = Y;
    Dragging = true;
    mouseHolder_ = &layer;
}

// The grabbed point stays under the pointer.
void TForm1::ControlMouseMove(LayerImage& layer, Qt::KeyboardModifiers, int X, int Y)
{
    if (!Dragging)
        return;
    const QRect before = placeOf(layer);
    layer.left += X - DragStartX;
    layer.top += Y - DragStartY;
    drawingView_->showMove(before, placeOf(layer));
    if (placeOf(layer) != before)
        layerMoved();
}

void TForm1::ControlMouseUp(LayerImage&, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    if (!Dragging)
        return;
    Dragging = false;
    mouseHolder_ = nullptr;
    forgetUnchanged();  // a click that moved nothing is nothing to take back
    // The scroll range may shrink again now that no pointer is holding the layer.
    drawingView_->fitExtent();
}

}  // namespace korvelin::window
