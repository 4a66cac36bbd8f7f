// A load the user cancels puts back what it changed: the window and the session show and save
// what they did before it.
#include "app/window/DrawingView.h"
#include "app/window/MainWindow.h"
#include "app/window/StatusBar.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>

namespace korvelin::window {

TForm1::KeptWindow TForm1::keepForCancel()
{
    QCheckBox* result = statusBar().CheckBoxResult;
    // The values fill the struct by position, so their order must match KeptWindow's fields; two
    // swapped neighbours of one type, such as the two check box states, would still compile.
    KeptWindow kept{
        session_.keep(),        loadedFiles_, alignmentFound_,    statusBar().saved->text(), CheckBoxArcs->isChecked(),
        CheckBox4->isChecked(), history_,     committedSettings_, drawingView_->result(),    result->isEnabled(),
        result->isChecked(),    std::nullopt};
    if (form3_)
        kept.drillRows = form3_->keep();
    return kept;
}

void TForm1::restoreAfterCancel(const KeptWindow& kept)
{
    session_.restore(kept.session);
    loadedFiles_ = kept.loadedFiles;
    showAlignment(kept.alignmentFound);
    statusBar().saved->setText(kept.savedLine);
    {
        // Without the blockers, setChecked would emit the boxes' signals on a change, and
        // connected handlers would run as if the user had clicked.
        const QSignalBlocker quietArcs(CheckBoxArcs);
        const QSignalBlocker quietOlder(CheckBox4);
        CheckBoxArcs->setChecked(kept.fullHpgl);
        CheckBox4->setChecked(kept.olderVersion);
    }
    // The history and the settings its last change left belong together, so both go back.
    history_ = kept.history;
    committedSettings_ = kept.committedSettings;
    drawingView_->setResult(kept.result);
    QCheckBox* result = statusBar().CheckBoxResult;
    result->setEnabled(kept.resultEnabled);
    // Not blocked: a changed tick emits its signal, with the kept picture already in the view.
    result->setChecked(kept.resultChecked);
    if (form3_ && kept.drillRows)
        form3_->restore(*kept.drillRows);
}

}  // namespace korvelin::window
