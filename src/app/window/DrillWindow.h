// The drill diameter window: one row per tool of the loaded drill file (label, diameter box and
// colour swatch) and the button that redraws the drill layer with the edited diameters. It is
// not modal and stays above the main window.
#pragma once

#include "app/window/Dialogs.h"
#include "workflow/Session.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace korvelin::window {

class TForm3 : public QWidget {
    Q_OBJECT
public:
    TForm3(Session& session, Dialogs& dialogs, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Image1 = nullptr;  // carries the colour swatches of the tool rows
    QPushButton* Button1 = nullptr;

public slots:
    void Button1Click();

private:
    Session& session_;
    Dialogs& dialogs_;
};

}  // namespace korvelin::window
