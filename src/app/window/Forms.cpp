/*
 * Wires the windows to each other in the constructor body, once all three exist and have
 * addresses.
 */
#include "app/window/Forms.h"

namespace korvelin::window {

Forms::Forms(Dialogs& dialogs) : Form1(dialogs), Form2(&Form1), Form3(Form1.session(), dialogs, &Form1)
{
    Form1.setObjectName(QStringLiteral("Form1"));
    Form1.setInfoWindow(&Form2);
    Form1.setDrillWindow(&Form3);
    Form3.setMainWindow(&Form1);
}

}  // namespace korvelin::window
