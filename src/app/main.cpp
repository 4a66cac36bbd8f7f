// korvelin                  the window
// korvelin FILE             the window with FILE loaded as the source
// korvelin subtract ...     the batch command (korvelin subtract --help)
// korvelin --version        the version, as the batch command prints it
#include "app/BatchCommand.h"
#include "app/Version.h"

#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#ifdef KORVELIN_GUI
#include "app/window/RunWindow.h"
#endif

int main(int argc, char** argv)
{
    // A file-size limit must fail the write with an error the user sees, not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc >= 2 && std::strcmp(argv[1], "subtract") == 0)
        return korvelin::runBatchCommand(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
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
    return korvelin::runWindow(argc, argv);
#else
    std::cerr << "korvelin: built without the window; use 'korvelin subtract'\n";
    return 2;
#endif
}
