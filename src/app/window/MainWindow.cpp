#include "app/window/MainWindow.h"

#include "app/window/CoreTexts.h"
#include "app/window/DrawingView.h"
#include "app/window/DrillWindow.h"
#include "app/window/ErrorText.h"
#include "app/window/FileRefusals.h"
#include "app/window/InfoWindow.h"
#include "app/window/Look.h"
#include "app/window/StatusBar.h"
#include "app/window/WindowFrame.h"
#include "hpgl/LiftRecorder.h"
#include "platform/ByteFile.h"
#include "platform/WorkBudget.h"

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <new>
#include <optional>

namespace korvelin::window {

namespace {

QString fileNameText(const std::string& bytes)
{
    return QFile::decodeName(QByteArray::fromStdString(bytes));
}

// The direction an arrow key moves the active layer in; none for every other key.
std::optional<Direction> arrowDirection(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return Direction::Left;
    case Qt::Key_Up:
        return Direction::Up;
    case Qt::Key_Right:
        return Direction::Right;
    case Qt::Key_Down:
        return Direction::Down;
    default:
        return std::nullopt;
    }
}

// The character a key press types, Enter as a carriage return; none for keys that type nothing.
QChar typedCharacter(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return QChar(u'\r');
    return event.text().isEmpty() ? QChar() : event.text().front();
}

// The message of a load or save with the commands the full HPGL mode passed over undrawn.
QString withNotDrawn(const QString& text, const NotDrawnCommands& notDrawn)
{
    if (notDrawn.empty())
        return text;
    return text + u'\n' + QString::fromStdString(describeNotDrawn(notDrawn));
}

}  // namespace

TForm1::TForm1(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), notices_(dialogs, this), session_(threadNotices_)
{
    setWindowTitle(QStringLiteral("Korvelin"));
    setFont(uiFont(WindowFontPixels));
    setAcceptDrops(true);
    // The design's outer size of 816 x 735 holds a client area of 800 x 696 (a drawing area of
    // 800 x 600 between the bars); window frames differ between desktops, so the client size is set.
    // The status bar adds its height below, in the frame around this form.
    resize(800, 696);
    createControls();
    connectHandlers();
    FormCreate();
    createFrame();
    frame_->move(244, 252);
    createShortcuts();
    connectViewHandlers();
    connectUndoHandlers();
}

// The frame owns its children: this form leaves it before the frame goes.
TForm1::~TForm1()
{
    if (frame_)
        setParent(nullptr);
}

void TForm1::connectHandlers()
{
    connect(TlacZdroj, &QPushButton::clicked, this, &TForm1::TlacZdrojClick);
    connect(TlacVystup, &QPushButton::clicked, this, &TForm1::TlacVystupClick);
    connect(TlacExcellon, &QPushButton::clicked, this, &TForm1::TlacExcellonClick);
    connect(TlacMaskaPlt, &QPushButton::clicked, this, &TForm1::TlacMaskaPltClick);
    connect(TlacMaskaBMP, &QPushButton::clicked, this, &TForm1::TlacMaskaBMPClick);
    connect(TlacReset, &QPushButton::clicked, this, &TForm1::TlacResetClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(CheckBoxArcs, &QCheckBox::clicked, this, &TForm1::CheckBoxArcsClick);
    connect(CheckBox4, &QCheckBox::clicked, this, &TForm1::CheckBox4Click);
    connect(RadioButton1, &QRadioButton::clicked, this, &TForm1::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TForm1::RadioButton2Click);
    connect(RadioButton6, &QRadioButton::clicked, this, &TForm1::RadioButton6Click);
    connect(RadioButton7, &QRadioButton::clicked, this, &TForm1::RadioButton7Click);
    connect(RadioButton8, &QRadioButton::clicked, this, &TForm1::RadioButton8Click);
    connect(RadioButton9, &QRadioButton::clicked, this, &TForm1::RadioButton9Click);
    connectLayerHandlers();
}

// Key preview: the window sees every key press of its controls before the focused control does.
void TForm1::FormCreate()
{
    qApp->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto* release = static_cast<QKeyEvent*>(event);
        if (release->key() == Qt::Key_Space && !release->isAutoRepeat())
            spaceHeld_ = false;
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    // A key press travels up to the parents when the focused control ignores it; preview it once.
    if (!target || target->window() != window() || target != QApplication::focusWidget())
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Tab moves between the controls before the window ever sees it.
    if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab)
        return false;

    int key = keyEvent->key();
    FormKeyDown(key, keyEvent->modifiers());
    if (key == 0)
        return true;

    QChar character = typedCharacter(*keyEvent);
    if (character.isNull())
        return false;
    if (target == Edit1)
        Edit1KeyPress(character);
    else if (target == Edit2)
        Edit2KeyPress(character);
    else if (target == Edit3)
        Edit3KeyPress(character);
    else if (target == Edit4)
        Edit4KeyPress(character);
    return character.isNull();
}

// While the focus sink has the focus no key reaches it; the arrow keys move the active mask layer
// by one drawing pixel, with or without modifier keys. Zoomed in or out, Shift + arrow moves it
// by ten; at 1:1 every arrow moves one pixel as it always has.
void TForm1::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if (!Edit5->hasFocus())
        return;
    if (const std::optional<Direction> direction = arrowDirection(key)) {
        const bool far = (shift & Qt::ShiftModifier) && !drawingView_->zoom().isOneToOne();
        nudgeActiveLayer(*direction, far ? 10 : 1);
    }
    // The focus sink is an edit box, which keeps these keys from the window's shortcuts.
    const Qt::KeyboardModifiers held = shift & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if (key == Qt::Key_Space)
        spaceHeld_ = true;  // panning while held
    else if (held == Qt::ControlModifier && key == Qt::Key_Z)
        undo();
    else if ((held == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Z) ||
             (held == Qt::ControlModifier && key == Qt::Key_Y))
        redo();
    else if ((held == Qt::NoModifier || held == Qt::ControlModifier) && key == Qt::Key_Home)
        moveActiveLayerHome();
    key = 0;
}

// Enter in a setting box ends the typing: the focus goes back to the sink.
void TForm1::settingKeyPress(QChar& key)
{
    if (key == QChar(u'\r')) {
        key = QChar();
        focusSink();
    }
}

void TForm1::Edit1KeyPress(QChar& key)
{
    settingKeyPress(key);
}
void TForm1::Edit2KeyPress(QChar& key)
{
    settingKeyPress(key);
}
void TForm1::Edit3KeyPress(QChar& key)
{
    settingKeyPress(key);
}
void TForm1::Edit4KeyPress(QChar& key)
{
    settingKeyPress(key);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (Panel1)
        placeBars();
    if (frame_)
        frame_->formResized();
}

void TForm1::focusSink()
{
    Edit5->setFocus();
}

void TForm1::copyControlsToSession()
{
    Settings& settings = session_.settings;
    settings.Edit1 = Edit1->text().toStdString();
    settings.Edit2 = Edit2->text().toStdString();
    settings.Edit3 = Edit3->text().toStdString();
    settings.Edit4 = Edit4->text().toStdString();
    settings.RadioButton2 = RadioButton2->isChecked();
    settings.Shape = RadioButton7->isChecked()   ? HoleShape::Square
                     : RadioButton8->isChecked() ? HoleShape::Octagon
                     : RadioButton9->isChecked() ? HoleShape::Diamond
                                                 : HoleShape::Circle;
    settings.CheckBox4 = CheckBox4->isChecked();
    settings.FullHpgl = CheckBoxArcs->isChecked();
    settings.PenWidthMm = statusBar().penWidth->value();
}

bool TForm1::runCommand(const std::function<void()>& command, const KeptWindow* before)
{
    // The boxes and images show what the command got as far as, also when it failed.
    std::optional<QString> failure;
    QString advice;
    try {
        command();
    } catch (const WorkCancelled& cancelled) {
        if (before)
            restoreAfterCancel(*before);
        failure = errorBoxText(cancelled);
        advice = adviceFor(cancelled);
    } catch (const std::bad_alloc&) {
        failure = errorBoxText(QStringLiteral("Out of memory"));
        advice = outOfMemoryAdvice();
    } catch (const Error& error) {
        failure = errorBoxText(error);
        advice = adviceFor(error);
    } catch (const std::exception& error) {
        failure = errorBoxText(std::string(error.what()));
        advice = generalAdvice();
    }
    showLayerSwitches();
    drawingView_->refresh();
    showActiveLayerPlace();
    showLoadedFiles();
    updateDrillAdvice();
    if (failure)
        dialogs_.showError(this, *failure, advice);
    return !failure;
}

void TForm1::showStop(const QString& firstLine, const InterpretationStop& stop, StopIn where, const QString& advice)
{
    QString text = firstLine + u'\n' + stopText(stop, where);
    if (!session_.settings.FullHpgl && fullHpglReads(stop))
        text += tr(" Plné HPGL tento příkaz zná, zaškrtněte Plné HPGL.");
    dialogs_.showMessage(this, text, advice);
}

// The message of a plot drawn only in part names the file below it, above the advice.
void TForm1::showPartlyDrawn(const std::string& path)
{
    showStop(withNotDrawn(tr("Soubor byl vykreslen jen zčásti."), session_.loadNotDrawn()), *session_.loadStoppedAt(),
             StopIn::Drawing, fileNameText(fullPath(path)) + u'\n' + advice::partlyDrawn());
}

void TForm1::showNotDrawn()
{
    dialogs_.showMessage(this, QString::fromStdString(describeNotDrawn(session_.loadNotDrawn())), advice::notDrawn());
}

std::optional<std::string> TForm1::chooseFile(FileKind kind)
{
    std::optional<std::string> path = dialogs_.openFile(this, kind, folders_.startFolder(session_.workingFolder));
    if (!path)
        focusSink();  // a cancel gives the focus back to the sink
    return path;
}

void TForm1::fileChosen(const std::string& path)
{
    session_.fileChosen(path);
    folders_.remember(path);
}

void TForm1::TlacZdrojClick()
{
    copyControlsToSession();
    if (const std::optional<std::string> path = chooseFile(FileKind::Hpgl))
        loadChosenSource(*path);
}

void TForm1::loadChosenSource(const std::string& path)
{
    copyControlsToSession();
    const KeptWindow before = keepForCancel();
    dropResult();
    layersRedrawn();
    // The last save's line belongs to the source it was made from.
    statusBar().saved->clear();
    runCommand(
        [&] {
            fileChosen(path);
            busy_->run([&] { session_.loadSource(path); });
            drawingView_->refresh();
            if (const auto& stop = session_.loadStoppedAt()) {
                // A file whose very first command is unknown is most likely no plot at all.
                if (!looksLikePlot(stop))
                    showStop(noticeText(notice::NotAPlot) + u'\n' + fileNameText(fullPath(path)), *stop,
                             StopIn::Drawing, advice::notAPlot());
                else
                    showPartlyDrawn(path);
            } else if (!session_.loadNotDrawn().empty()) {
                showNotDrawn();
            }
            focusSink();
        },
        &before);
}

// The full HPGL box: the source and a loaded HPGL mask are read again at once in the new mode.
void TForm1::CheckBoxArcsClick()
{
    copyControlsToSession();
    KeptWindow before = keepForCancel();
    before.fullHpgl = !before.fullHpgl;
    before.session.settings.FullHpgl = before.fullHpgl;
    dropResult();
    layersRedrawn();
    runCommand(
        [&] {
            bool reloaded = false;
            busy_->run([&] { reloaded = session_.reloadHpglFiles(); });
            if (reloaded && session_.loadStoppedAt())
                showPartlyDrawn(session_.state.SourceFile.path());
            else if (reloaded && !session_.loadNotDrawn().empty())
                showNotDrawn();
            focusSink();
        },
        &before);
}

bool TForm1::sourceIsPlot() const
{
    return !session_.state.SourceName.empty() && looksLikePlot(session_.loadStoppedAt());
}

bool TForm1::refuseSaveOfNoPlot()
{
    if (session_.state.SourceName.empty() || sourceIsPlot())
        return false;  // a plot is saved; with no source at all the core gives its own notice
    // The text ends with what to do already.
    dialogs_.showMessage(this, noPlotToSaveText(fileNameText(fullPath(session_.state.SourceFile.path()))), QString());
    focusSink();
    return true;
}

// The old-format box: a loaded drill file is read again at once in the format the box now
// names, as the full HPGL box reloads the source. Without one the box only takes effect later.
void TForm1::CheckBox4Click()
{
    if (!session_.state.DrillLoaded)
        return;
    copyControlsToSession();
    KeptWindow before = keepForCancel();
    before.olderVersion = !before.olderVersion;
    before.session.settings.CheckBox4 = before.olderVersion;
    redrawDrill(&before);
}

void TForm1::TlacVystupClick()
{
    copyControlsToSession();
    if (refuseSaveOfNoPlot())
        return;
    saveTo(std::nullopt);
}

void TForm1::saveAs()
{
    copyControlsToSession();
    if (session_.state.SourceName.empty()) {
        notices_.notice(notice::NoSource);
        focusSink();
        return;
    }
    if (refuseSaveOfNoPlot())
        return;
    const std::filesystem::path source = fullPath(session_.state.SourceFile.path());
    const std::string proposed = (source.parent_path() / ("New" + session_.state.SourceName)).string();
    const std::optional<std::string> path = dialogs_.saveFile(this, proposed);
    if (!path || !mayReplace(*path)) {
        focusSink();
        return;
    }
    saveTo(path);
}

bool TForm1::mayReplace(const std::string& path)
{
    std::error_code unknown;
    if (!std::filesystem::exists(path, unknown))
        return true;
    return dialogs_.ask(this, tr("Soubor %1 už existuje. Nahradit jej?").arg(shortName(path)),
                        tr("Ne ponechá soubor beze změny; pak zvolte jiný název."));
}

void TForm1::saveTo(const std::optional<std::string>& path)
{
    runCommand([&] {
        LiftRecorder lifts;
        std::optional<SaveResult> saved;
        ResultPicture result;
        // The result's picture is made on the worker thread too: on a large board it takes seconds.
        busy_->run([&] {
            saved = session_.save(path, nullptr, &lifts);
            if (saved)
                result = resultOf(lifts);
        });
        drawingView_->refresh();
        if (saved) {
            showSaved(*saved, lifts, std::move(result));
            // A name the user chose is named as it is; the usual one as it always was.
            const QString name = path ? tr("Nový soubor byl uložen pod názvem ") + shortName(*path)
                                      : noticeText(notice::SavedAs) + fileNameText(session_.state.SourceName);
            const QString message =
                withNotDrawn(name + u'\n' + fileNameText(fullPath(saved->outputPath)), saved->notDrawn);
            if (saved->stoppedAt)
                showStop(message, *saved->stoppedAt, StopIn::Output, advice::saved());
            else
                dialogs_.showMessage(this, message, advice::saved());
        }
        focusSink();
    });
}

void TForm1::Button1Click()
{
    if (form3_) {
        form3_->show();
        form3_->raise();
    }
    activateWindow();
    focusSink();
}

// The information window is modal; the focus stays where it was. Not every window system hands
// the activation back to the main window when a modal window closes, so it is taken back here.
void TForm1::SpeedButton1Click()
{
    if (!form2_)
        return;
    form2_->exec();
    activateWindow();
}

// Chooses and loads a drill file; its tools become rows of the drill diameter window and the
// drill layer is shown in front of the others.
void TForm1::TlacExcellonClick()
{
    copyControlsToSession();
    const KeptWindow before = keepForCancel();
    session_.state.DrillLoaded = false;
    if (const std::optional<std::string> path = chooseFile(FileKind::Excellon))
        loadChosenDrill(*path, before);
}

// A file from which no hole reaches the layer is loaded as any other, and the user told so. When
// most holes miss the drawing's ink, the layer is aligned to it first.
void TForm1::loadChosenDrill(const std::string& path)
{
    copyControlsToSession();
    loadChosenDrill(path, keepForCancel());
}

void TForm1::loadChosenDrill(const std::string& path, const KeptWindow& before)
{
    copyControlsToSession();
    session_.state.DrillLoaded = false;
    dropResult();
    layersRedrawn();
    runDrillCommand(
        [&] {
            fileChosen(path);
            std::optional<AlignmentResult> aligned;
            showAlignment(QString());
            busy_->run([&] {
                session_.loadDrill(path);
                // Holes measured from another origin than the plot's are brought onto it at once.
                if (session_.drillMostlyOffInk())
                    aligned = session_.alignDrill();
            });
            if (aligned)
                showAlignment(alignedText(*aligned, MaskLayer::Drill, AlignedBy::Load));
            if (session_.gerberSource())
                drawingView_->refresh();  // the holes are cut from the copper: new paths
            loadedFiles_.drill =
                DrillFileText{shortName(path), session_.drillUnits(), session_.drillHoles(), session_.drillFormat()};
            if (session_.drillHoles() == 0 || session_.drillHolesMostlyOutside()) {
                const QString text = session_.drillHoles() == 0
                                         ? noticeText(notice::NoHoles)
                                         : holesOutsideText(session_.drillHolesOutside(), session_.drillHoles());
                drawingView_->refresh();
                dialogs_.showMessage(this, text + u'\n' + fileNameText(fullPath(path)),
                                     session_.drillHoles() == 0 ? advice::noHoles() : advice::holesOutside());
            }
            focusSink();
        },
        &before);
}

void TForm1::redrawDrill()
{
    redrawDrill(nullptr);
}

void TForm1::redrawDrill(const KeptWindow* before)
{
    copyControlsToSession();
    dropResult();
    layersRedrawn();
    runDrillCommand(
        [&] {
            bool drawn = false;
            busy_->run([&] { drawn = session_.redrawDrill(); });
            if (drawn && session_.gerberSource())
                drawingView_->refresh();
            if (drawn)
                focusSink();
        },
        before);
}

bool TForm1::runDrillCommand(const std::function<void()>& command, const KeptWindow* before)
{
    return runCommand(
        [&] {
            if (form3_)
                form3_->copyRowTexts();
            try {
                command();
            } catch (...) {
                if (form3_)
                    form3_->addNewRows();
                throw;
            }
            if (form3_) {
                form3_->addNewRows();
                form3_->showUnits(session_.drillUnits(), session_.drillFormat());
            }
        },
        before);
}

void TForm1::RadioButton1Click()
{
    focusSink();
}
void TForm1::RadioButton2Click()
{
    focusSink();
}
void TForm1::RadioButton6Click()
{
    focusSink();
}
void TForm1::RadioButton7Click()
{
    focusSink();
}
void TForm1::RadioButton8Click()
{
    focusSink();
}
void TForm1::RadioButton9Click()
{
    focusSink();
}

}  // namespace korvelin::window
