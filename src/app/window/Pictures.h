// The pictures of the windows, drawn by the program itself: the logo, the four hole shapes,
// the redraw and information pictures and the program's icon.
#pragma once

#include "state/Settings.h"

#include <QIcon>
#include <QPixmap>

namespace korvelin::window {

QPixmap logoPicture();                  // 90 x 43: a pen drawing a track between two pads
QPixmap shapePicture(HoleShape shape);  // 17 x 17: the red hole shape on a light background
QPixmap redrawPicture();                // 16 x 16: two circular arrows
QPixmap infoPicture();                  // 16 x 16: a white letter i on a blue disc
QPixmap programIconPicture(int size);   // size x size: a track between two pads on a green board
QIcon programIcon();                    // that picture at 16, 32 and 48 pixels

}  // namespace korvelin::window
