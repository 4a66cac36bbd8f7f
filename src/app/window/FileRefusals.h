// The messages of files the window turns away because they are not what the command needs.
#pragma once

#include <QString>

namespace korvelin::window {

// The save with no plot loaded as the source, only a file that is none: nothing is written.
QString noPlotToSaveText(const QString& sourcePath);
// A file chosen as the HPGL mask that is no plot: the mask stays as it was.
QString notAPlotMaskText(const QString& maskPath);

}  // namespace korvelin::window
