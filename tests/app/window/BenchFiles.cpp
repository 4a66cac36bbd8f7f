#include "BenchFiles.h"

#include "app/window/Look.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <fstream>

namespace korvelin::window {

bool ToolWindow::show()
{
    applyLook(*qApp);
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

std::string writeFile(const QTemporaryDir& folder, const char* name, const std::string& bytes)
{
    const std::string path = folder.filePath(QString::fromLatin1(name)).toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string writeBlockPicture(const QTemporaryDir& folder, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int top = 100; top + 40 <= size.height(); top += 200)
        for (int left = 100; left + 40 <= size.width(); left += 200)
            for (int y = top; y < top + 40; ++y)
                for (int x = left; x < left + 40; ++x)
                    picture.setPixel(x, y, qRgb(0, 0, 0));
    const QString path = folder.filePath(QStringLiteral("mask.bmp"));
    picture.save(path, "BMP");
    return path.toStdString();
}

}  // namespace korvelin::window
