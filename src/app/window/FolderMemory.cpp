/*
 * Remembers the folder of the last chosen file across runs, reading it from the settings once at
 * construction and writing it back when it changes.
 */
#include "app/window/FolderMemory.h"

#include "app/window/SettingsFile.h"
#include "platform/ByteFile.h"

#include <QDir>
#include <QFile>

namespace korvelin::window {

namespace {

const QString Key = QStringLiteral("dialogs/lastFolder");

bool isFolder(const std::string& path)
{
    // QDir takes an empty path for the current directory, so without the first test an absent
    // setting would count as a folder.
    return !path.empty() && QDir(QFile::decodeName(QByteArray::fromStdString(path))).exists();
}

}  // namespace

FolderMemory::FolderMemory()
{
    const std::string stored = QFile::encodeName(settingsFile().value(Key).toString()).toStdString();
    // A stored folder that no longer exists is dropped here, and startFolder then gives the
    // caller's fallback.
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
    settingsFile().setValue(Key, QFile::decodeName(QByteArray::fromStdString(folder)));
}

}  // namespace korvelin::window
