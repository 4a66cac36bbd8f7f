// The text of the information window.
#pragma once

#include <QString>

namespace korvelin::window {

QString infoText();

// The contact address shown at the end of the text.
inline constexpr const char* ContactAddress = "korvelin@example.org";

}  // namespace korvelin::window
