// The program's own files beside its executable: the window program and the picture codec live
// in a private folder (installed as lib/korvelin/ beside bin/, and so in the build tree too).
#pragma once

#include <string>

namespace korvelin {

// The full path of `name` in the private folder, found from the running executable
// (/proc/self/exe), so that an install anywhere and the build tree both work.
std::string programFile(const std::string& name);

}  // namespace korvelin
