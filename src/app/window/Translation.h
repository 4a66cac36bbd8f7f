// The window's language: Czech as its texts are written, or English from the translation built
// into the program; and Qt's own Czech translation, so that the standard dialogs and buttons
// speak Czech with a Czech window.
#pragma once

#include <optional>

class QCoreApplication;
class QTranslator;

namespace korvelin::window {

enum class InterfaceLanguage { Czech, English };

// The language asked for by KORVELIN_LANG's value ("en": English); anything else, or no value,
// keeps the Czech the texts are written in.
InterfaceLanguage interfaceLanguage(const char* value);

// The language a window starts in: KORVELIN_LANG's when it is set and not empty, else the one
// chosen in the information window and remembered, else Czech.
InterfaceLanguage startupLanguage(const char* korvelinLang, std::optional<InterfaceLanguage> remembered);

// The language the window's texts are shown in now: English while the English translation is
// installed.
InterfaceLanguage activeLanguage();

// Installs the English translation of the window's texts. Returns the installed translator,
// owned by `app`, or null when it cannot be loaded.
QTranslator* installEnglishTranslation(QCoreApplication& app);

// Installs the translations of `language`: Qt's Czech texts for Czech, ours for English. Returns
// the installed translator, owned by `app`, or null.
QTranslator* installInterfaceTranslation(QCoreApplication& app, InterfaceLanguage language);

// Installs Qt's Czech translation (Debian: qt6-translations-l10n) when it is there; without it
// the standard dialogs stay English. Returns the installed translator, owned by `app`, or null.
QTranslator* installCzechTranslation(QCoreApplication& app);

}  // namespace korvelin::window
