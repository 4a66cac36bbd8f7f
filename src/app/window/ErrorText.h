// The text of the error box for a failure's message.
#pragma once

#include <QString>

#include <string>

namespace korvelin::window {

// The message with a period appended when its last character sorts after "." ("Disk full"
// becomes "Disk full.", "File does not exist." and "…HPGL!" stay as they are).
QString errorBoxText(const QString& message);
QString errorBoxText(const std::string& message);

}  // namespace korvelin::window
