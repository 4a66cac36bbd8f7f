// The pen width of the "Pero" field and the "Optimalizovat pořadí" box, kept between runs in the
// window's settings file.
#pragma once

namespace korvelin::window {

// The width the last run left, in mm; 0 (no pen width) at first or when the file holds no number.
double rememberedPenWidth();
void rememberPenWidth(double millimetres);
// The "Optimalizovat pořadí" box: off at first.
bool rememberedOptimiseOrder();
void rememberOptimiseOrder(bool on);

}  // namespace korvelin::window
