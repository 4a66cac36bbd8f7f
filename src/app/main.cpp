// korvelin                  the window
// korvelin FILE             the window with FILE loaded as the source
// korvelin subtract ...     the batch command (korvelin subtract --help)
// korvelin --version        the version, as the batch command prints it
// The window is a program of its own (korvelin-window in the private folder), started in this
// one's place: this program links no Qt library, so the batch command does not load them.
#include "app/BatchCommand.h"
#include "app/Version.h"

#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#ifdef KORVELIN_GUI
#include "platform/ProgramFiles.h"

#include <cerrno>
#include <cstdlib>
#include <unistd.h>

namespace {

// Qt aborts when it finds no display and was not told which platform to use (QT_QPA_PLATFORM
// or -platform): a user without one is told what works instead.
bool windowCanOpen(int argc, char** argv)
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

// Replaces this process with the window program, given the same arguments (the first too, so
// that Qt names the application and its settings as before). Returns only when it cannot start.
int startWindowProgram(char** argv)
{
    const std::string path = korvelin::programFile("korvelin-window");
    ::execv(path.c_str(), argv);
    const int why = errno;
    std::cerr << "korvelin: the window program " << path << " cannot be started (" << std::strerror(why)
              << "): reinstall korvelin\n";
    return 1;
}

}  // namespace
#endif

int main(int argc, char** argv)
{
    // A file-size limit must fail the write with an error the user sees, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc >= 2 && std::strcmp(argv[1], "subtract") == 0)
        return korvelin::runBatchCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr,
                                         korvelin::batchLanguageOfEnvironment());
    if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << "usage: korvelin [SOURCE.plt]        open the window\n"
                     "       korvelin subtract --help     the batch command\n"
                     "       korvelin --version\n";
        return 0;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "korvelin " << korvelin::Version << '\n';
        return 0;
    }
#ifdef KORVELIN_GUI
    if (!windowCanOpen(argc, argv)) {
        std::cerr << "korvelin: no display: use korvelin subtract (see korvelin subtract --help)\n";
        return 1;
    }
    return startWindowProgram(argv);
#else
    std::cerr << "korvelin: built without the window; use 'korvelin subtract'\n";
    return 2;
#endif
}
