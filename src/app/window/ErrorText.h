// The text of the error box for a failure's message.
#pragma once

#include "platform/Errors.h"

#include <QString>

#include <string>

namespace korvelin::window {

// The message with a period appended when its last character sorts after "." ("Disk full"
// becomes "Disk full.", "File does not exist." and "…HPGL!" stay as they are).
QString errorBoxText(const QString& message);
QString errorBoxText(const std::string& message);

// The text of a failure: its message as above, then a line naming what it concerns: the file's
// full path, or the setting box by its caption.
QString errorBoxText(const Error& error);
// That line: the path, "Pole „Měřítko“", "Průměr nástroje T03"; empty when nothing is named.
QString subjectLine(const ErrorSubject& subject);

}  // namespace korvelin::window
