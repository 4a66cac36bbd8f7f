// The file where the window keeps what it remembers between runs:
// ~/.config/korvelin/korvelin.ini.
#pragma once

#include <QSettings>

namespace korvelin::window {

inline QSettings settingsFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("korvelin"),
                     QStringLiteral("korvelin"));
}

}  // namespace korvelin::window
