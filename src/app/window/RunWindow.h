// Starts the program with its windows.
#pragma once

#include <string>
#include <vector>

namespace korvelin {

// Creates the application and its windows, loads the first of `filesToLoad` as the source as
// if the user had chosen it, and runs until the main window is closed. Returns the exit code.
int runWindow(int argc, char** argv);

}  // namespace korvelin
