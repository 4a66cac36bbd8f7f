// The drill diameter window: one row per tool of the loaded drill file (label, diameter box and
// colour swatch) and the button that redraws the drill layer with the edited diameters. It is
// not modal and stays above the main window.
#pragma once

#include "drill/DrillFormat.h"
#include "drill/FormatInUse.h"

#include "app/window/Dialogs.h"
#include "workflow/Session.h"

#include <QWidget>

#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvelin::window {

class TForm1;

class TForm3 : public QWidget {
    Q_OBJECT
public:
    TForm3(Session& session, Dialogs& dialogs, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image1 = nullptr;  // carries the colour swatches of the tool rows
    QPushButton* Button1 = nullptr;

    // The main window, whose drill command the redraw button runs.
    void setMainWindow(TForm1* form) { form1_ = form; }

    // Gives every row the session's tool table gained since the last call its label, edit box
    // and swatch. Rows are never removed: a later file's rows lie over the earlier ones.
    void addNewRows();
    // Names the unit the drill file was read in beside the caption, e.g. "Excellon [mm → mil]",
    // and the format unless it is the usual one: "Excellon [inch → mil] (inch 2:4, ze souboru)".
    void showUnits(DrillUnit unit, const FormatInUse& format);
    // The window's width at which the title bar shows `title` whole.
    static int widthForTitle(const QString& title);
    // Copies the texts of the rows' edit boxes, as the user left them, into the tool table; the
    // drill reader takes the diameters from there.
    void copyRowTexts();

    // The rows shown, kept before a load so that a cancelled one takes its rows away again
    // (after the tool table has dropped them).
    struct Kept {
        std::size_t rows = 0;
        QPixmap swatches;
        QString title;
    };
    Kept keep() const;
    void restore(const Kept& kept);

    // The row of the tool table and its edit box, in the order the rows were added.
    using RowEdit = std::pair<ToolTable::Row*, QLineEdit*>;
    const std::vector<RowEdit>& rowEdits() const { return rowEdits_; }

public slots:
    void Button1Click();

private:
    Session& session_;
    Dialogs& dialogs_;
    TForm1* form1_ = nullptr;
    std::vector<RowEdit> rowEdits_;
    std::vector<QLabel*> captions_;  // of the rows, in the same order

    void addRow(ToolTable::Row& row);
};

}  // namespace korvelin::window
