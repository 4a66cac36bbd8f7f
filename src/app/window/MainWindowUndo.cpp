// Undo and redo of the layers' places and the setting boxes, Home, and panning the drawing
// area. A change records the state before it; undo puts that back and keeps the state it
// replaced for redo.
#include "app/window/DrawingView.h"
#include "app/window/MainWindow.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>

namespace korvelin::window {

void TForm1::connectUndoHandlers()
{
    committedSettings_ = settingValues();
    for (QLineEdit* box : {Edit1, Edit2, Edit3, Edit4})
        connect(box, &QLineEdit::editingFinished, this, &TForm1::settingChanged);
    // A radio button's change unchecks the other of its group before either reports it, so the
    // first report sees both in their new states.
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton6, RadioButton7, RadioButton8, RadioButton9})
        connect(button, &QRadioButton::toggled, this, &TForm1::settingChanged);
}

SettingValues TForm1::settingValues() const
{
    const int shape = RadioButton7->isChecked() ? 1 : RadioButton8->isChecked() ? 2 : RadioButton9->isChecked() ? 3 : 0;
    return {Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(), RadioButton2->isChecked(), shape};
}

void TForm1::showSettingValues(const SettingValues& values)
{
    Edit1->setText(values.scale);
    Edit2->setText(values.lineWidth);
    Edit3->setText(values.tolerance);
    Edit4->setText(values.ownDiameter);
    QRadioButton* const shapes[] = {RadioButton6, RadioButton7, RadioButton8, RadioButton9};
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton6, RadioButton7, RadioButton8, RadioButton9})
        button->blockSignals(true);
    (values.ownDiameterOn ? RadioButton2 : RadioButton1)->setChecked(true);
    shapes[values.shape]->setChecked(true);
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton6, RadioButton7, RadioButton8, RadioButton9})
        button->blockSignals(false);
}

WindowState TForm1::currentState()
{
    return {session_.stack.snapshot(), committedSettings_};
}

void TForm1::recordLayerChange(bool nudge)
{
    if (!(nudge && nudging_))
        history_.record(currentState());
    nudging_ = nudge;
}

void TForm1::forgetUnchanged()
{
    history_.dropIfUnchanged(currentState());
}

void TForm1::settingChanged()
{
    const SettingValues now = settingValues();
    if (now == committedSettings_)
        return;
    history_.record(currentState());
    committedSettings_ = now;
    nudging_ = false;
}

void TForm1::layersRedrawn()
{
    history_.clear();
    nudging_ = false;
}

void TForm1::applyState(const WindowState& state)
{
    session_.stack.restore(state.layers);
    showSettingValues(state.settings);
    committedSettings_ = state.settings;
    nudging_ = false;
    showLayerSwitches();
    drawingView_->refresh();
    drawingView_->fitExtent();
    layerMoved();
    focusSink();
}

void TForm1::undo()
{
    settingChanged();  // a box edited but not yet left counts as a change
    if (const std::optional<WindowState> back = history_.undo(currentState()))
        applyState(*back);
}

void TForm1::redo()
{
    if (const std::optional<WindowState> forth = history_.redo(currentState()))
        applyState(*forth);
}

void TForm1::moveActiveLayerHome()
{
    LayerImage* active = session_.state.ActiveLayer;
    if (!active || (active->left == 0 && active->top == 0))
        return;
    recordLayerChange();
    const QRect before = placeOf(*active);
    active->left = 0;
    active->top = 0;
    drawingView_->showMove(before, placeOf(*active));
    drawingView_->fitExtent();
    layerMoved();
}

bool TForm1::startsPan(QPoint at, Qt::MouseButton button)
{
    if (spaceHeld_)
        return true;
    // The middle button over a layer drags the layer, as every button does.
    return button == Qt::MiddleButton && !mouseHolder_ && !session_.stack.layerAt(at.x(), at.y());
}

void TForm1::panTo(QPoint at)
{
    const Zoom zoom = drawingView_->zoom();
    QScrollBar* horizontal = ScrollBox1->horizontalScrollBar();
    QScrollBar* vertical = ScrollBox1->verticalScrollBar();
    horizontal->setValue(horizontal->value() + zoom.toScreen(panGrab_.x()) - zoom.toScreen(at.x()));
    vertical->setValue(vertical->value() + zoom.toScreen(panGrab_.y()) - zoom.toScreen(at.y()));
}

}  // namespace korvelin::window
