// Files dropped on the main window: each loads by its kind through the command of its button,
// as if chosen in that button's dialog. An HPGL file is the source; with Ctrl held, the HPGL mask.
#include "app/window/FileKinds.h"
#include "app/window/MainWindow.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace korvelin::window {

namespace {

// The local files of a drag, in the order they were picked.
QList<QUrl> localFiles(const QMimeData* data)
{
    QList<QUrl> files;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url;
    return files;
}

}  // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event)
{
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// Only the first file loads: two sources or two drill files at once would replace each other.
void TForm1::dropEvent(QDropEvent* event)
{
    const QList<QUrl> files = localFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    const std::string path = QFile::encodeName(files.front().toLocalFile()).toStdString();
    switch (kindOfFile(path)) {
    case FileKind::Excellon:
        loadChosenDrill(path);
        break;
    case FileKind::Bmp:
        session().beginBitmapMaskLoad();
        loadChosenPicture(path);
        break;
    case FileKind::Hpgl:
        if (event->modifiers() & Qt::ControlModifier) {
            session().state.HpglMaskLoaded = false;
            loadChosenHpglMask(path);
        } else {
            loadChosenSource(path);
        }
        break;
    }
}

}  // namespace korvelin::window
