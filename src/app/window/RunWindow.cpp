#include "app/window/RunWindow.h"

#include "app/window/Forms.h"
#include "app/window/LanguageMemory.h"
#include "app/window/Look.h"
#include "app/window/QtDialogs.h"
#include "app/window/Translation.h"
#include "app/window/WindowFrame.h"
#include "app/window/WindowPlacement.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdlib>

namespace korvelin {

int runWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The files named on the command line, once Qt has taken its own options out.
    std::vector<std::string> filesToLoad;
    for (const QString& argument : app.arguments().mid(1))
        filesToLoad.push_back(argument.toStdString());
    window::applyLook(app);
    window::installInterfaceTranslation(
        app, window::startupLanguage(std::getenv("KORVELIN_LANG"), window::rememberedLanguage()));
    window::QtDialogs dialogs;
    window::Forms forms(dialogs);
    const QScreen* screen = QGuiApplication::screenAt(forms.Form1.frame().geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        window::placeOnScreen(forms.Form1, screen->availableGeometry());
        window::keepInsideOnceFramed(forms.Form1, screen->availableGeometry());
    }
    forms.Form1.show();
    if (!filesToLoad.empty()) {
        // Once the window is up, so that an error box has the window behind it.
        const std::string source = filesToLoad.front();
        QTimer::singleShot(0, &forms.Form1, [&forms, source] { forms.Form1.loadChosenSource(source); });
    }
    return app.exec();
}

}  // namespace korvelin
