/*
 * Reads and writes two plotter choices in the settings file, supplying a default for a missing
 * key.
 */
#include "app/window/PenMemory.h"

#include "app/window/SettingsFile.h"

namespace korvelin::window {

namespace {

const QString Key = QStringLiteral("plotter/penWidthMm");
const QString OptimiseKey = QStringLiteral("plotter/optimiseOrder");

}  // namespace

double rememberedPenWidth()
{
    bool number = false;
    const double width = settingsFile().value(Key, 0.0).toDouble(&number);
    // Text that is no number leaves `number` false, and a negative width or NaN fails the
    // comparison; both give 0.0.
    return number && width >= 0 ? width : 0.0;
}

void rememberPenWidth(double millimetres)
{
    settingsFile().setValue(Key, millimetres);
}

bool rememberedOptimiseOrder()
{
    return settingsFile().value(OptimiseKey, false).toBool();
}

void rememberOptimiseOrder(bool on)
{
    settingsFile().setValue(OptimiseKey, on);
}

}  // namespace korvelin::window
