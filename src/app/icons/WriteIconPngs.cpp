// Writes the program's icon as PNG files for the desktop's icon theme, drawn by the same code
// as the window's icon:  korvelin_icon_pngs FOLDER SIZE...  →  FOLDER/korvelin-SIZE.png
#include "app/window/Pictures.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: korvelin_icon_pngs FOLDER SIZE...\n");
        return 2;
    }
    // Pixmaps need a GUI application; the offscreen platform needs no display at build time.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "korvelin_icon_pngs: %s is not an icon size (1 to 1024)\n", argv[i]);
            return 2;
        }
        const QString file = folder + QStringLiteral("/korvelin-%1.png").arg(size);
        if (!korvelin::window::programIconPicture(size).save(file, "PNG")) {
            std::fprintf(stderr, "korvelin_icon_pngs: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
