/*
 * Composes the messages for refused files, each with the path on a line of its own between what
 * happened and what to do next.
 */
#include "app/window/FileRefusals.h"

#include "app/window/CoreTexts.h"
#include "workflow/Notices.h"

#include <QCoreApplication>

namespace korvelin::window {

QString noPlotToSaveText(const QString& sourcePath)
{
    return QCoreApplication::translate("FileRefusals",
                                       "Není načten výkres HPGL, nic nebylo uloženo: tento soubor nevypadá jako "
                                       "výkres HPGL.\n%1\nNačtěte výkres tlačítkem Vstup HPGL (Ctrl+O).")
        .arg(sourcePath);
}

QString notAPlotMaskText(const QString& maskPath)
{
    // The arg call applies to the translated part alone, so the path cannot land in the notice
    // text before it.
    return noticeText(notice::NotAPlot) +
           QCoreApplication::translate("FileRefusals",
                                       " Maska HPGL zůstává beze změny.\n%1\nJako masku HPGL zvolte výkres HPGL; "
                                       "obrázek načtěte tlačítkem BMP.")
               .arg(maskPath);
}

}  // namespace korvelin::window
