// Pictures of the windows for the documentation:
//   korvelin_window_screenshot PLOT OUT.png [FOLDER]
// loads PLOT into the main window and writes its picture to OUT.png; with FOLDER, pictures of
// the information and drill diameter windows are written there too.
#include "app/window/Forms.h"
#include "app/window/Look.h"

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <iostream>

namespace {

// Whatever the program would say goes to the terminal; no dialog is shown.
class ConsoleDialogs : public korvelin::window::Dialogs {
public:
    std::optional<std::string> openFile(QWidget*, bool, const std::string&) override { return std::nullopt; }
    void showMessage(QWidget*, const QString& text) override { std::cerr << text.toStdString() << '\n'; }
    void showError(QWidget*, const QString& text) override
    {
        std::cerr << "error: " << text.toStdString() << '\n';
        failed = true;
    }
    bool failed = false;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: korvelin_window_screenshot PLOT OUT.png [FOLDER]\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    korvelin::window::applyLook(app);
    ConsoleDialogs dialogs;
    korvelin::window::Forms forms(dialogs);
    forms.Form1.show();
    if (!QTest::qWaitForWindowExposed(&forms.Form1))
        return 1;
    forms.Form1.loadChosenSource(argv[1]);
    // The middle of the drawing shows more of it than its empty corner.
    for (QScrollBar* bar : {forms.Form1.ScrollBox1->horizontalScrollBar(), forms.Form1.ScrollBox1->verticalScrollBar()})
        bar->setValue(bar->maximum() / 2);
    QApplication::processEvents();
    if (dialogs.failed || !forms.Form1.grab().save(QString::fromLocal8Bit(argv[2])))
        return 1;
    if (argc > 3) {
        const QDir folder(QString::fromLocal8Bit(argv[3]));
        forms.Form3.show();
        QApplication::processEvents();
        if (!forms.Form2.grab().save(folder.filePath(QStringLiteral("info.png")))
            || !forms.Form3.grab().save(folder.filePath(QStringLiteral("drill.png"))))
            return 1;
    }
    return 0;
}
