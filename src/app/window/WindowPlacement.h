// Where the main window opens: at its designed place and size when the screen has room for
// them, otherwise as large as the screen's free area allows (never below the smallest size at
// which every control stays whole) and moved inside it.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace korvelin::window {

class TForm1;

// The window's client rectangle on a screen whose free area (without panels and docks) is
// `available`; `frame` is what the window system's frame adds around the client area.
QRect placeInside(const QRect& wanted, const QRect& available, QSize minimum, const QMargins& frame = {});

// The smallest size of the main window at which every control of the bars stays whole.
QSize smallestFrameSize(TForm1& form);
// Moves and sizes the main window as placeInside says for the screen's free area `available`,
// and holds the user's resizing to the smallest size (on the native window only: a minimum on
// the widget would also clamp the program's own resizes of the form).
void placeOnScreen(TForm1& form, const QRect& available);
// A window system's frame is often known only once the window is shown, and a window manager
// that puts the frame where the window asked for its client area pushes the window's bottom off
// a small screen. Once the frame is known, the window is placed again if its frame does not lie
// inside `available`; after that first look the user's moves are left alone.
void keepInsideOnceFramed(TForm1& form, const QRect& available);

}  // namespace korvelin::window
