// The text of the information window.
#pragma once

#include <QString>

namespace korvelin::window {

// The text, ending with the program's version.
QString infoText();

}  // namespace korvelin::window
