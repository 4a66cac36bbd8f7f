// korvelin-window [SOURCE.plt]   the window, started by `korvelin` in its place (main.cpp)
#include "app/window/RunWindow.h"

int main(int argc, char** argv)
{
    return korvelin::runWindow(argc, argv);
}
