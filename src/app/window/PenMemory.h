// The pen width of the "Pero" field, kept between runs in the window's settings file.
#pragma once

namespace korvelin::window {

// The width the last run left, in mm; 0 (no pen width) at first or when the file holds no number.
double rememberedPenWidth();
void rememberPenWidth(double millimetres);

}  // namespace korvelin::window
