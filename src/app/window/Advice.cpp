/*
 * Chooses the line that tells the user what to do about a failure or a notice, and holds no state
 * of its own. For an error the C++ type decides first, then the wording of its message, and a
 * general line is left for the rest; I/O errors branch further by code, conversion errors by the
 * box or tool concerned. Notices are matched by their whole text. Each line is looked up under the
 * context "Advice" when it is asked for, so it follows the translator installed at that moment.
 */
#include "app/window/Advice.h"

#include "state/Settings.h"
#include "workflow/Notices.h"

#include <QCoreApplication>

#include <string_view>

namespace korvelin::window {

namespace {

// The tail of a sentence, hence the lower-case start: ioAdvice appends it after "nebo " for a
// denied access or a full disk.
QString saveElsewhere()
{
    return QCoreApplication::translate("Advice", "zvolte jinou složku pomocí Uložit jako… (Ctrl+Shift+S).");
}

QString ioAdvice(int code)
{
    switch (code) {
    case IoError::FileNotFound:
        return QCoreApplication::translate("Advice", "Zvolte soubor znovu; mezitím mohl být přesunut nebo smazán.");
    case IoError::InvalidFilename:
        return QCoreApplication::translate("Advice", "Zvolte soubor s kratším názvem bez neobvyklých znaků.");
    case IoError::TooManyOpenFiles:
        return QCoreApplication::translate("Advice", "Zavřete jiné programy nebo soubory a zkuste to znovu.");
    case IoError::AccessDenied:
        // The space after "nebo" is part of the looked-up text; a translation that drops it runs
        // the two halves together.
        return QCoreApplication::translate("Advice", "Zkontrolujte oprávnění k souboru, nebo ") + saveElsewhere();
    case IoError::ReadBeyondEnd:
        return QCoreApplication::translate("Advice", "Soubor je zřejmě neúplný; vytvořte jej znovu.");
    case IoError::DiskFull:
        return QCoreApplication::translate("Advice", "Uvolněte místo na disku, nebo ") + saveElsewhere();
    case IoError::FileNotOpen:
        return QCoreApplication::translate("Advice", "Načtěte soubor znovu.");
    case IoError::InvalidNumericInput:
        return QCoreApplication::translate("Advice", "Zkontrolujte obsah souboru.");
    default:
        return QCoreApplication::translate("Advice", "Zkontrolujte soubor a disk a zkuste to znovu.");
    }
}

// A text that is no integer: an example the box takes, its default where it has one.
QString integerAdvice(const ErrorSubject& subject)
{
    if (subject.kind == ErrorSubject::Kind::Tool)
        return QCoreApplication::translate("Advice", "Zadejte průměr v mil celým číslem, např. 32.");
    const std::string_view box = subject.kind == ErrorSubject::Kind::Box ? subject.name : std::string_view();
    const char* example = "100";
    if (box == box::LineWidth || box == box::Tolerance)
        example = "0";
    else if (box == box::OwnDiameter)
        example = "32";
    // For the line width or tolerance box %1 becomes 0, for the own diameter box 32, and otherwise
    // 100.
    return QCoreApplication::translate("Advice", "Zadejte celé číslo, např. %1.").arg(QLatin1String(example));
}

bool startsWith(std::string_view text, std::string_view start)
{
    // substr cuts the count down to what the text has, so a text shorter than the start compares
    // unequal instead of throwing: "Tool" against "Tool T" gives false.
    return text.substr(0, start.size()) == start;
}

}  // namespace

QString outOfMemoryAdvice()
{
    return QCoreApplication::translate("Advice", "Zmenšete měřítko, nebo zavřete jiné programy a zkuste to znovu.");
}

QString generalAdvice()
{
    return QCoreApplication::translate("Advice", "Zkontrolujte zvolený soubor a nastavení a zkuste to znovu.");
}

QString adviceFor(const Error& error)
{
    // The type tests come before the text tests, so an I/O error is advised by its code whatever
    // its message says.
    if (const auto* io = dynamic_cast<const IoError*>(&error))
        return ioAdvice(io->code());
    if (dynamic_cast<const ConvertError*>(&error))
        return integerAdvice(error.subject());
    if (dynamic_cast<const RasterTooLarge*>(&error) || dynamic_cast<const OutOfMemory*>(&error))
        return outOfMemoryAdvice();
    // From here on the wording decides: a message reworded where it is thrown would fall through
    // to the general advice. The view borrows the error's own string, so it must not be kept
    // beyond this call.
    const std::string_view message = error.what();
    if (message == "File does not exist.")
        return QCoreApplication::translate("Advice", "Zkontrolujte název souboru, nebo zvolte jiný soubor.");
    // A division by zero is taken to mean a scale of 0.
    if (message == "Floating point division by zero")
        return QCoreApplication::translate("Advice", "Zadejte měřítko větší než 0, např. 100.");
    if (message == "Stream read error" || message == "Bitmap image is not valid")
        return QCoreApplication::translate("Advice", "Zvolte obrázek BMP, nebo obrázek uložte znovu ve formátu BMP.");
    // Only the start is compared here and in the tests below, so the rest of the message may vary.
    if (startsWith(message, "Not a regular file"))
        return QCoreApplication::translate("Advice", "Zvolte soubor, ne složku ani zařízení.");
    if (startsWith(message, "This would replace") || startsWith(message, "Too many levels of symbolic links"))
        return QCoreApplication::translate("Advice",
                                           "Uložte pod jiným názvem nebo jinam pomocí Uložit jako… (Ctrl+Shift+S).");
    if (startsWith(message, "Tool T"))
        return QCoreApplication::translate("Advice", "Zkontrolujte čísla nástrojů ve vrtacím souboru.");
    return generalAdvice();
}

QString noticeAdvice(const std::string& notice)
{
    // The whole text must be equal; a notice that matches neither constant gets a null string, for
    // which isEmpty() holds.
    if (notice == notice::NoSource)
        return QCoreApplication::translate("Advice", "Načtěte výkres tlačítkem Vstup HPGL (Ctrl+O).");
    if (notice == notice::NoFile)
        return QCoreApplication::translate("Advice",
                                           "Načtěte soubor tlačítkem jeho vrstvy: Excellon, Maska HPGL nebo BMP.");
    return {};
}

namespace advice {

QString notAPlot()
{
    return QCoreApplication::translate(
        "Advice", "Zvolte výkres HPGL (obvykle .plt nebo .hpgl); vrtací soubor načtěte tlačítkem Excellon.");
}

QString partlyDrawn()
{
    return QCoreApplication::translate(
        "Advice", "Uloží se jen vykreslená část; zkontrolujte soubor v programu, který jej vytvořil.");
}

QString notDrawn()
{
    return QCoreApplication::translate("Advice", "Zkontrolujte v náhledu, zda kresbě nic podstatného nechybí.");
}

QString saved()
{
    return QCoreApplication::translate(
        "Advice", "Kde se zvedá pero, ukáže pole Výsledek; soubor lze načíst znovu jako zdroj nebo masku.");
}

QString noHoles()
{
    return QCoreApplication::translate("Advice", "Zvolte vrtací soubor Excellon (obvykle .drl nebo .txt).");
}

QString holesOutside()
{
    return QCoreApplication::translate("Advice", "Zkuste přepínač 10x nebo Zarovnat (Ctrl+L).");
}

}  // namespace advice

}  // namespace korvelin::window
