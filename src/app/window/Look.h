// Fonts and colours shared by the windows.
#pragma once

#include <QColor>
#include <QFont>

class QApplication;

namespace korvelin::window {

// The interface font at a character height in pixels. The windows were laid out for a narrow
// sans-serif face of 11 pixels; Liberation Sans has the metrics closest to it, any sans-serif
// face stands in where it is missing.
QFont uiFont(int pixelSize, bool bold = false);

constexpr int WindowFontPixels = 11;
constexpr int LargeLabelPixels = 16;
constexpr int InfoTextPixels = 13;

// Colours are given as on the controls' design: $00BBGGRR.
inline QColor fromBgr(unsigned bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
inline const QColor LightGreen = fromBgr(0xC0DCC0);  // the tool bar
inline const QColor SkyBlue = fromBgr(0xF0CAA6);     // the command bar and the information window

// The style, fonts and icon of the application, for the program and for the tests alike.
void applyLook(QApplication& app);

}  // namespace korvelin::window
