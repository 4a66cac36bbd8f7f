// Qt's own Czech translation, so that the standard dialogs and buttons speak the window's
// language.
#pragma once

class QCoreApplication;
class QTranslator;

namespace korvelin::window {

// Installs Qt's Czech translation (Debian: qt6-translations-l10n) when it is there; without it
// the standard dialogs stay English. Returns the installed translator, owned by `app`, or null.
QTranslator* installCzechTranslation(QCoreApplication& app);

}  // namespace korvelin::window
