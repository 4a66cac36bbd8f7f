// The window's language: Czech as its texts are written, or English from the translation built
// into the program; and Qt's own Czech translation, so that the standard dialogs and buttons
// speak Czech with a Czech window.
#pragma once

class QCoreApplication;
class QTranslator;

namespace korvelin::window {

enum class InterfaceLanguage { Czech, English };

// The language asked for by KORVELIN_LANG's value ("en": English); anything else, or no value,
// keeps the Czech the texts are written in.
InterfaceLanguage interfaceLanguage(const char* value);

// Installs the English translation of the window's texts. Returns the installed translator,
// owned by `app`, or null when it cannot be loaded.
QTranslator* installEnglishTranslation(QCoreApplication& app);

// Installs the translations of `language`: Qt's Czech texts for Czech, ours for English.
void installInterfaceTranslation(QCoreApplication& app, InterfaceLanguage language);

// Installs Qt's Czech translation (Debian: qt6-translations-l10n) when it is there; without it
// the standard dialogs stay English. Returns the installed translator, owned by `app`, or null.
QTranslator* installCzechTranslation(QCoreApplication& app);

}  // namespace korvelin::window
