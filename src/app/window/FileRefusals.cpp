#include "app/window/FileRefusals.h"

#include "workflow/Notices.h"

namespace korvelin::window {

QString noPlotToSaveText(const QString& sourcePath)
{
    return QStringLiteral("Není načten výkres HPGL, nic nebylo uloženo: tento soubor nevypadá jako výkres HPGL.\n") +
           sourcePath + QStringLiteral("\nNačtěte výkres tlačítkem Vstup HPGL (Ctrl+O).");
}

QString notAPlotMaskText(const QString& maskPath)
{
    return QString::fromUtf8(notice::NotAPlot) + QStringLiteral(" Maska HPGL zůstává beze změny.\n") + maskPath +
           QStringLiteral("\nJako masku HPGL zvolte výkres HPGL; obrázek načtěte tlačítkem BMP.");
}

}  // namespace korvelin::window
