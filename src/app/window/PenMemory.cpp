#include "app/window/PenMemory.h"

#include "app/window/SettingsFile.h"

namespace korvelin::window {

namespace {

const QString Key = QStringLiteral("plotter/penWidthMm");

}  // namespace

double rememberedPenWidth()
{
    bool number = false;
    const double width = settingsFile().value(Key, 0.0).toDouble(&number);
    return number && width >= 0 ? width : 0.0;
}

void rememberPenWidth(double millimetres)
{
    settingsFile().setValue(Key, millimetres);
}

}  // namespace korvelin::window
