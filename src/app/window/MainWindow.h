// The main window: the tool bar with the mask and drill settings, the drawing area and the
// command bar that loads the source and saves the result. The window copies its controls into
// the session's settings before each command and shows the session's images.
#pragma once

#include "app/window/BusyWork.h"
#include "app/window/Dialogs.h"
#include "app/window/DrillWindow.h"
#include "app/window/FolderMemory.h"
#include "app/window/ResultPicture.h"
#include "app/window/StatusText.h"
#include "app/window/UndoHistory.h"
#include "app/window/Zoom.h"
#include "masks/LayerStack.h"
#include "workflow/Session.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;

namespace korvelin::window {

class BarPanel;
class DrawingView;
class StatusBar;
class WindowFrame;
class TForm2;
class TForm3;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    Session& session() { return session_; }
    DrawingView& drawing() { return *drawingView_; }
    // The top-level window around this form, and the status bar in it below the command bar.
    WindowFrame& frame() { return *frame_; }
    StatusBar& statusBar();
    // Runs long work off the window's thread (see BusyWork).
    BusyWork& busyWork() { return *busy_; }

    // The information and drill diameter windows, created after this one.
    void setInfoWindow(TForm2* form) { form2_ = form; }
    void setDrillWindow(TForm3* form) { form3_ = form; }

    // Load `path` as if it had just been chosen in the open dialog of the source, the drill file,
    // the HPGL mask or the picture: the buttons' commands after their dialogs, messages included.
    void loadChosenSource(const std::string& path);
    void loadChosenDrill(const std::string& path);
    void loadChosenHpglMask(const std::string& path);
    void loadChosenPicture(const std::string& path);
    // Draws the drill layer again with the diameters of the drill diameter window and the
    // current settings; without a loaded drill file the user is told so.
    void redrawDrill();

    // The controls, named as in the window's design. The window owns them.
    QLineEdit* Edit5 = nullptr;

    BarPanel* Panel2 = nullptr;
    QLabel* Image25 = nullptr;
    QPushButton* TlacExcellon = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QLabel* Label6 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBoxArcs = nullptr;  // the full HPGL mode instead of ending the interpretation
    QGroupBox* GroupBox1 = nullptr;
    QLabel* Image6 = nullptr;
    QLabel* Image7 = nullptr;
    QLabel* Image8 = nullptr;
    QLabel* Image9 = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    QRadioButton* RadioButton7 = nullptr;
    QRadioButton* RadioButton8 = nullptr;
    QRadioButton* RadioButton9 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QLabel* Label7 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* TlacMaskaPlt = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* TlacMaskaBMP = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* TlacReset = nullptr;

    QScrollArea* ScrollBox1 = nullptr;

    BarPanel* Panel1 = nullptr;
    QPushButton* TlacZdroj = nullptr;
    QLabel* Label4 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* TlacVystup = nullptr;

public slots:
    void TlacZdrojClick();
    void TlacVystupClick();
    // "Uložit jako…" (Ctrl+Shift+S, and the context menu of "Uložit HPGL"): the save dialog
    // proposes "New" + the source's name beside the source; an existing file is replaced only
    // when the user says so. The next "Uložit HPGL" saves where it always does.
    void saveAs();
    void CheckBoxArcsClick();
    void CheckBox4Click();
    void Button1Click();
    void SpeedButton1Click();

    // The drill, mask and layer commands (MainWindowLayers.cpp). The session's layer stack holds
    // which layers are shown, their ranks and places; the check boxes mirror it.
    void TlacExcellonClick();
    void TlacMaskaPltClick();
    void TlacMaskaBMPClick();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void TlacResetClick();
    void BitBtn1Click();
    // "Zarovnat" and Ctrl+L: the active layer, drill or HPGL mask, moved so that the most of it
    // lies on ink of the drawing; the status bar tells what was found.
    void alignActiveLayer();
    // "Pero": the pen width is remembered, and a loaded drill layer drawn again with it.
    void penWidthChanged(double millimetres);
    void replanGerber();

    // Undo and redo (MainWindowUndo.cpp): Ctrl+Z takes back the last move of a layer by the mouse,
    // the arrow keys (a run of them at once), Home or Reset, or the last change of a setting
    // box; Ctrl+Shift+Z and Ctrl+Y bring it again. A load or redraw starts the history anew.
    void undo();
    void redo();
    // Home (or Ctrl+Home): the active layer back to the drawing's origin.
    void moveActiveLayerHome();

    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton6Click();
    void RadioButton7Click();
    void RadioButton8Click();
    void RadioButton9Click();

public:
    // Key handlers in the form of the design: setting `key` to 0 swallows it.
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift);
    void Edit1KeyPress(QChar& key);
    void Edit2KeyPress(QChar& key);
    void Edit3KeyPress(QChar& key);
    void Edit4KeyPress(QChar& key);

    // The zoom of the drawing area (MainWindowView.cpp): in and out by one step around a point
    // of the visible area, the whole drawing fitted in, back to 1:1.
    void zoomAround(Zoom zoom, QPoint viewportAt);
    void zoomIn();
    void zoomOut();
    void zoomToFit();
    void zoomToOneToOne();
    // The furthest the view zooms out: 1:32, or further when that is what fits the drawing.
    int maxReduction() const;

    // The result view: what the last save drew and where it lifted the pen, over the drawing.
    void showResult(bool shown);
    // A load, a moved layer or a redraw makes the last save's result stale: it is dropped.
    void dropResult();

    // Mouse handlers of the mask layers: `layer` is the layer the event goes to (the topmost
    // visible one under the pointer, or the one holding the mouse), X and Y are relative to its
    // top-left corner.
    void ControlMouseDown(LayerImage& layer, Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void ControlMouseMove(LayerImage& layer, Qt::KeyboardModifiers shift, int X, int Y);
    void ControlMouseUp(LayerImage& layer, Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);

    // The drag: the grabbed point in the dragged layer's own coordinates, and whether a layer is
    // being dragged.
    int DragStartX = 0;
    int DragStartY = 0;
    bool Dragging = false;

    // The form shows and hides with the window around it.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A file dropped on the window loads by its kind (MainWindowDrop.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Dialogs& dialogs_;
    DialogNotices notices_;
    WindowThreadNotices threadNotices_{notices_};  // the session's notices, also from worker threads
    Session session_;
    FolderMemory folders_;
    std::unique_ptr<WindowFrame> frame_;
    std::unique_ptr<BusyWork> busy_;
    QString alignmentFound_;
    QString drillAdvice_;
    LoadedFiles loadedFiles_;  // the file last drawn into each layer; the status bar names those in use
    DrawingView* drawingView_ = nullptr;
    TForm2* form2_ = nullptr;
    TForm3* form3_ = nullptr;
    // The layer holding the mouse while it is dragged: every mouse event goes to it.
    LayerImage* mouseHolder_ = nullptr;

    // The status bar, zoom, result view and shortcuts (MainWindowView.cpp).
    void createFrame();
    void createShortcuts();
    void connectViewHandlers();
    void showPointer(QPoint at);
    void showZoom();
    void showActiveLayerPlace();
    void showLoadedFiles();
    void showSaved(const SaveResult& saved, const LiftRecorder& lifts, ResultPicture result);
    // The picture of the result view for a save's lifts; touches no widget.
    ResultPicture resultOf(const LiftRecorder& lifts) const;
    // The alignment line of the status bar: what the last alignment found, then the advice when
    // most holes of the drill layer miss the drawing.
    void showAlignment(const QString& found);
    void updateDrillAdvice();
    // A layer moved: its place shows in the status bar and the result view goes.
    void layerMoved();
    static QString shortName(const std::string& path);

    // Building the window (MainWindowLayout.cpp).
    void createControls();
    void createToolBar();
    void createShapeGroup();
    void createDiameterGroup();
    void createDrawingArea();
    void createCommandBar();
    void connectHandlers();
    void placeBars();

    void FormCreate();

    // Copies the setting boxes and radio buttons into the session. The layer boxes are not
    // copied: the session's layer stack holds their state and the boxes mirror it.
    void copyControlsToSession();
    // Runs a command: a failure ends it and is shown in the error box; the layer boxes and the
    // drawing area then show the session's state as far as the command got. True when the
    // command ran to its end.
    // What a load changes in the window and the session, kept before it: a load the user
    // cancels (Esc) leaves both as they were; a failed one leaves what it got as far as.
    struct KeptWindow {
        Session::Kept session;
        LoadedFiles loadedFiles;
        QString alignmentFound;
        QString savedLine;
        bool fullHpgl = false;
        bool olderVersion = false;
        UndoHistory history;
        SettingValues committedSettings;
        ResultPicture result;
        bool resultEnabled = false;
        bool resultChecked = false;
        std::optional<TForm3::Kept> drillRows;
    };
    KeptWindow keepForCancel();
    void restoreAfterCancel(const KeptWindow& kept);
    // `before`, when given, is put back if the user cancels the command.
    bool runCommand(const std::function<void()>& command, const KeptWindow* before = nullptr);
    void showStop(const QString& firstLine, const InterpretationStop& stop, StopIn where, const QString& advice);
    // A plot drawn only in part, or with commands of the full HPGL mode passed over undrawn.
    void showPartlyDrawn(const std::string& path);
    void showNotDrawn();
    // Runs a drill command: the diameters of the drill diameter window go into the tool table
    // first, and the window shows every row the command added, also when it failed.
    bool runDrillCommand(const std::function<void()>& command, const KeptWindow* before = nullptr);
    void loadChosenDrill(const std::string& path, const KeptWindow& before);
    void loadChosenHpglMask(const std::string& path, const KeptWindow& before);
    void loadChosenPicture(const std::string& path, const KeptWindow& before);
    void loadMaskLayer(const std::string& path, const KeptWindow& before, void (Session::*load)(const std::string&),
                       QString& loadedName);
    void redrawDrill(const KeptWindow* before);
    void settingKeyPress(QChar& key);
    // Whether the loaded source is a plot; a file refused as none is no source for the save.
    bool sourceIsPlot() const;
    // Tells the user a save has no plot to work on when the source is a refused file. True when
    // the save is refused.
    bool refuseSaveOfNoPlot();
    // Saves to `path`, or as "New" + the source's name into the working folder when none is given.
    void saveTo(const std::optional<std::string>& path);
    // Whether the user lets the save replace the file at `path`; true when there is none.
    bool mayReplace(const std::string& path);
    // The open dialog for a file of `kind`, starting in the folder used last; a cancel gives the
    // focus back to the sink.
    std::optional<std::string> chooseFile(FileKind kind);
    // Every chosen file: its folder becomes the working folder and the dialogs' next start.
    void fileChosen(const std::string& path);
    void focusSink();

    // The layer stack (MainWindowLayers.cpp).
    void connectLayerHandlers();
    void layerBoxClick(MaskLayer layer, bool on);
    void showLayerSwitches();
    bool redrawWillRender() const;
    void nudgeActiveLayer(Direction direction, int pixels);
    void layerButtonPressed(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers shift);
    void layerPointerMoved(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift);
    void layerButtonReleased(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers shift);

    // Undo (MainWindowUndo.cpp).
    UndoHistory history_;
    SettingValues committedSettings_;  // the settings as the last recorded change left them
    bool nudging_ = false;             // the last change was an arrow key: the run undoes at once
    void connectUndoHandlers();
    SettingValues settingValues() const;
    void showSettingValues(const SettingValues& values);
    WindowState currentState();
    // Records the state before a layer change the user starts; `nudge` joins a run of arrow keys.
    void recordLayerChange(bool nudge = false);
    // Forgets that record when the change moved nothing.
    void forgetUnchanged();
    void settingChanged();
    void applyState(const WindowState& state);
    // A load or redraw draws the layers anew.
    void layersRedrawn();

    // Panning the drawing area: Space held, or the middle button where no layer lies under the
    // pointer; the grabbed drawing point stays under the pointer.
    bool spaceHeld_ = false;
    bool panning_ = false;
    QPoint panGrab_;
    bool startsPan(QPoint at, Qt::MouseButton button);
    void panTo(QPoint at);
};

}  // namespace korvelin::window
