// The line below each message of the window that tells the user what to do about it, in the
// window's language. The message itself stays as it is; the advice goes into the box's second,
// informative text.
#pragma once

#include "platform/Errors.h"

#include <QString>

#include <string>

namespace korvelin::window {

// For a failure shown in the error box: by its kind, its code and what it concerns ("Zadejte
// celé číslo, např. 100." for a scale box holding no number).
QString adviceFor(const Error& error);
// For a failure the program could not allocate memory for.
QString outOfMemoryAdvice();
// For a failure of no known kind.
QString generalAdvice();
// For a notice of the processing core ("Není načten vstupní soubor HPGL!"); empty for one it does
// not know.
QString noticeAdvice(const std::string& notice);

namespace advice {
// A source that is no plot.
QString notAPlot();
// A plot drawn only in part, or with commands passed over undrawn.
QString partlyDrawn();
QString notDrawn();
// After a save.
QString saved();
// A drill file with no holes, or with most of them beyond the drawing.
QString noHoles();
QString holesOutside();
}  // namespace advice

}  // namespace korvelin::window
