// Pictures of the windows for the documentation:
//   korvelin_window_screenshot PLOT OUT.png [FOLDER] [--drill FILE] [--fit] [--result]
//                              [--size WxH] [--hover]
// loads PLOT into the main window, and FILE as its drill layer, and writes the window's picture
// (with its status bar) to OUT.png; with FOLDER, pictures of the information and drill diameter
// windows are written there too. --fit shows the whole drawing; --result saves into a temporary
// folder and shows the result view. --size gives the window another size (to look at it at its
// smallest), --hover puts the pointer over the middle of the drawing area.
#include "ConsoleDialogs.h"
#include "app/window/DrawingView.h"
#include "app/window/Forms.h"
#include "app/window/Look.h"
#include "app/window/WindowFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> positional;
    std::string drill;
    bool fullHpgl = false;
    bool fit = false;
    bool result = false;
    bool hover = false;
    QSize size;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--drill" && i + 1 < argc)
            drill = argv[++i];
        else if (argument == "--full-hpgl")
            fullHpgl = true;
        else if (argument == "--fit")
            fit = true;
        else if (argument == "--result")
            result = true;
        else if (argument == "--hover")
            hover = true;
        else if (argument == "--size" && i + 1 < argc) {
            const QStringList wh = QString::fromLocal8Bit(argv[++i]).split(u'x');
            size = wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
        } else
            positional.push_back(argument);
    }
    if (positional.size() < 2 || positional.size() > 3) {
        std::cerr << "usage: korvelin_window_screenshot PLOT OUT.png [FOLDER] [--drill FILE] [--full-hpgl] [--fit] "
                     "[--result] [--size WxH] [--hover]\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    korvelin::window::applyLook(app);
    korvelin::window::ConsoleDialogs dialogs;
    korvelin::window::Forms forms(dialogs);
    forms.Form1.show();
    if (!QTest::qWaitForWindowExposed(&forms.Form1))
        return 1;
    forms.Form1.CheckBoxArcs->setChecked(fullHpgl);
    forms.Form1.session().settings.FullHpgl = fullHpgl;
    forms.Form1.loadChosenSource(positional[0]);
    if (!drill.empty()) {
        dialogs.answers.push_back(drill);
        forms.Form1.TlacExcellon->click();
    }
    QTemporaryDir outputFolder;
    if (result) {
        forms.Form1.session().workingFolder = outputFolder.path().toStdString();
        forms.Form1.TlacVystup->click();
    }
    if (fit) {
        forms.Form1.zoomToFit();
    } else {
        // The middle of the drawing shows more of it than its empty corner.
        for (QScrollBar* bar :
             {forms.Form1.ScrollBox1->horizontalScrollBar(), forms.Form1.ScrollBox1->verticalScrollBar()})
            bar->setValue(bar->maximum() / 2);
    }
    if (size.isValid())
        forms.Form1.frame().resize(size);
    QApplication::processEvents();
    if (hover) {
        const QWidget* viewport = forms.Form1.ScrollBox1->viewport();
        QWidget& view = forms.Form1.drawing();
        QTest::mouseMove(&view, view.mapFrom(viewport, viewport->rect().center()));
        QApplication::processEvents();
    }
    if (dialogs.failed || !forms.Form1.frame().grab().save(QString::fromStdString(positional[1])))
        return 1;
    if (positional.size() > 2) {
        const QDir folder(QString::fromStdString(positional[2]));
        forms.Form3.show();
        QApplication::processEvents();
        if (!forms.Form2.grab().save(folder.filePath(QStringLiteral("info.png"))) ||
            !forms.Form3.grab().save(folder.filePath(QStringLiteral("drill.png"))))
            return 1;
    }
    return 0;
}
