/*
 * Sorts files into the three kinds by one set of extension lists, which serves both the dialog
 * filters and the recognition of a given path. Recognition goes from the strongest sign to the
 * weakest: Gerber content, then the extension, then the first bytes. Whatever matches nothing
 * counts as HPGL, so a kind is returned even for a file that cannot be opened.
 */
#include "app/window/FileKinds.h"

#include "workflow/GerberSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <initializer_list>

namespace korvelin::window {

namespace {

// Extensions stand without their dot, and their order here is the order of the patterns in the
// dialog. No extension is in two lists, so the order in which kindOfFile tries the kinds does not
// matter.
const std::initializer_list<const char*> HpglExtensions{"plt", "hpgl", "hpg", "plot"};
const std::initializer_list<const char*> ExcellonExtensions{"drl", "drd", "txt", "xln", "exc", "nc"};
const std::initializer_list<const char*> BmpExtensions{"bmp"};

const std::initializer_list<const char*>& extensionsOf(FileKind kind)
{
    switch (kind) {
    case FileKind::Excellon:
        return ExcellonExtensions;
    case FileKind::Bmp:
        return BmpExtensions;
    case FileKind::Hpgl:
        break;
    }
    return HpglExtensions;
}

// "Soubory HPGL (*.plt *.hpgl ...)". Qt's own file dialog matches them whatever the case, so
// "DEMO.DRL" is offered as well.
QString filterOf(const char* caption, FileKind kind)
{
    QStringList patterns;
    for (const char* extension : extensionsOf(kind))
        patterns << QStringLiteral("*.") + QString::fromLatin1(extension);
    return QCoreApplication::translate("FileKinds", caption) + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

bool hasExtensionOf(const QString& suffix, FileKind kind)
{
    // An empty suffix equals no entry, so a name without an extension goes on to the check of its
    // first bytes.
    for (const char* extension : extensionsOf(kind))
        if (suffix.compare(QString::fromLatin1(extension), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

}  // namespace

QStringList nameFiltersFor(FileKind kind)
{
    const QString all = QCoreApplication::translate("FileKinds", "Všechny soubory (*)");
    switch (kind) {
    case FileKind::Excellon:
        // The macro only marks the literal for translation; filterOf looks the translation up at
        // run time.
        return {filterOf(QT_TRANSLATE_NOOP("FileKinds", "Soubory Excellon"), kind), all};
    case FileKind::Bmp:
        return {filterOf(QT_TRANSLATE_NOOP("FileKinds", "Obrázky BMP"), kind), all};
    case FileKind::Hpgl:
        break;
    }
    return {filterOf(QT_TRANSLATE_NOOP("FileKinds", "Soubory HPGL"), kind), all};
}

FileKind kindOfFile(const std::string& path)
{
    // A Gerber layer is known by its content: "%FS…" would otherwise pass for an Excellon file.
    if (isGerberFile(path))
        return FileKind::Hpgl;
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    const QString suffix = QFileInfo(name).suffix();
    for (FileKind kind : {FileKind::Bmp, FileKind::Excellon, FileKind::Hpgl})
        if (hasExtensionOf(suffix, kind))
            return kind;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return FileKind::Hpgl;  // loading it says what is wrong
    // Three bytes cover the longest mark, "M48". A shorter or empty file just gives fewer bytes
    // and falls through to HPGL.
    const QByteArray start = file.read(3);
    if (start.startsWith("BM"))
        return FileKind::Bmp;
    if (start.startsWith("M48") || start.startsWith('%') || start.startsWith(';'))
        return FileKind::Excellon;
    return FileKind::Hpgl;
}

}  // namespace korvelin::window
