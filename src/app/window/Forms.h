// The program's three windows, created in their order: the main window, then the information
// and drill diameter windows, hidden. The two smaller windows belong to the main window and go
// with it.
#pragma once

#include "app/window/DrillWindow.h"
#include "app/window/InfoWindow.h"
#include "app/window/MainWindow.h"

namespace korvelin::window {

class Forms {
public:
    explicit Forms(Dialogs& dialogs);

    TForm1 Form1;
    TForm2 Form2;
    TForm3 Form3;
};

}  // namespace korvelin::window
