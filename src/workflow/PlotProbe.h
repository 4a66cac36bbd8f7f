// Whether a file reads as an HPGL plot, asked before anything is loaded from it, so that a file
// of another kind can be turned away with the state left as it was.
#pragma once

#include <string>

namespace korvelin {

// A dry pass over the file at `path` in the default or the full HPGL mode, drawing and writing
// nothing: false when its very first command is one the interpreter does not know (a picture,
// a drill file, text), as looksLikePlot judges a loaded source. A file that cannot be read
// counts as a plot: loading it reports why.
bool readsAsPlot(const std::string& path, bool fullHpgl);

}  // namespace korvelin
