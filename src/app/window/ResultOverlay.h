// The picture of a save's result: every position the output pass stepped with the source pen
// down, in one colour where the output draws it and in another where the pen was lifted, on a
// clear ground of the drawing's size.
#pragma once

#include "app/window/ResultPicture.h"
#include "hpgl/LiftRecorder.h"

namespace korvelin::window {

// `drawing` is the size of the source drawing; plotter Y grows upwards, rows downwards.
ResultPicture resultOverlay(const LiftRecorder& lifts, QSize drawing, QRgb drawn, QRgb lifted);

}  // namespace korvelin::window
