#include "app/window/FolderMemory.h"

#include "platform/ByteFile.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace korvelin::window {

namespace {

const QString Key = QStringLiteral("dialogs/lastFolder");

// ~/.config/korvelin/korvelin.ini
QSettings store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("korvelin"),
                     QStringLiteral("korvelin"));
}

bool isFolder(const std::string& path)
{
    return !path.empty() && QDir(QFile::decodeName(QByteArray::fromStdString(path))).exists();
}

}  // namespace

FolderMemory::FolderMemory()
{
    const std::string stored = QFile::encodeName(store().value(Key).toString()).toStdString();
    if (isFolder(stored))
        folder_ = stored;
}

std::string FolderMemory::startFolder(const std::string& fallback) const
{
    return folder_.empty() ? fallback : folder_;
}

void FolderMemory::remember(const std::string& chosenPath)
{
    const std::string folder = extractFolder(fullPath(chosenPath));
    if (!isFolder(folder) || folder == folder_)
        return;
    folder_ = folder;
    store().setValue(Key, QFile::decodeName(QByteArray::fromStdString(folder)));
}

}  // namespace korvelin::window
