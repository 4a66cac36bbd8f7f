// Reading a Gerber (RS-274X, X2 attributes included) copper layer into its dark image.
#pragma once

#include "gerber/Copper.h"
#include "gerber/Fault.h"
#include "platform/Errors.h"

#include <string>
#include <string_view>

namespace korvelin::gerber {

// A file the reader refuses: the message is "line N: what was wrong". The caller names the file.
class GerberError : public korvelin::Error {
public:
    GerberError(int line, const std::string& what);
    int line() const { return line_; }

private:
    int line_;
};

// True when the text starts like a Gerber file: a %FS or G04 before anything drawn, after
// whitespace and any leading %TF or %MO blocks.
bool looksLikeGerber(std::string_view head);

// The dark image of the layer in copper units, in the file's own coordinates. A command that
// cannot be drawn ends reading with `stop` set; a broken file throws GerberError. pointLimit caps
// the polygon points made (copies and apertures included), which bounds the time of the unions.
CopperLayer readGerber(const std::string& name, std::string_view bytes, std::size_t pointLimit = MaxLayerPoints);

}  // namespace korvelin::gerber
