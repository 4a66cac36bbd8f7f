/*
 * Turns a failure into one line of Czech advice. A failure is told apart first by its exception
 * type, then, for an I/O error, by its code, and for the types without a branch of their own by
 * the English text of its message. Command line refusals go by type alone. Each chain ends in a
 * general line, so the caller gets advice for an unlisted failure too.
 */
#include "app/BatchAdvice.h"

#include <string_view>

namespace korvelin {

namespace {

// Ends a sentence begun by its users, after "nebo", so it starts in lower case and carries the
// full stop.
const char* const OtherFolder = "zvolte jinou složku volbou -o.";

std::string ioAdvice(int code)
{
    switch (code) {
    case IoError::FileNotFound:
        return "Soubor nebyl nalezen; zkontrolujte jeho název a cestu.";
    case IoError::InvalidFilename:
        return "Neplatný název souboru; zvolte kratší název bez neobvyklých znaků.";
    case IoError::TooManyOpenFiles:
        return "Příliš mnoho otevřených souborů; zavřete jiné programy a zkuste to znovu.";
    case IoError::AccessDenied:
        return std::string("Přístup odepřen; zkontrolujte oprávnění k souboru, nebo ") + OtherFolder;
    case IoError::ReadBeyondEnd:
        return "Soubor je zřejmě neúplný; vytvořte jej znovu.";
    case IoError::DiskFull:
        return std::string("Disk je plný; uvolněte místo, nebo ") + OtherFolder;
    case IoError::InvalidNumericInput:
        return "Soubor obsahuje neplatné číslo; zkontrolujte jeho obsah.";
    // Codes without a case of their own still get advice that fits reading and writing alike.
    default:
        return "Chyba čtení nebo zápisu; zkontrolujte soubor a disk a zkuste to znovu.";
    }
}

bool startsWith(std::string_view text, std::string_view start)
{
    // substr stops at the end of a shorter text, which then compares unequal, so a message shorter
    // than the prefix is no special case.
    return text.substr(0, start.size()) == start;
}

}  // namespace

// Shared by the typed errors below and by the batch command's handler for std::bad_alloc, which is
// no Error and so cannot pass through czechFailureAdvice.
std::string czechOutOfMemoryAdvice()
{
    return "Nedostatek paměti; zmenšete měřítko volbou --scale, nebo zavřete jiné programy.";
}

std::string czechFailureAdvice(const Error& error)
{
    if (const auto* io = dynamic_cast<const IoError*>(&error))
        return ioAdvice(io->code());
    // The subject picks the example: a tool's diameter is corrected with --tool, other values with
    // a plain whole number.
    if (dynamic_cast<const ConvertError*>(&error))
        return error.subject().kind == ErrorSubject::Kind::Tool
                   ? "Průměr není celé číslo; zadejte jej v mil, např. --tool 1=32."
                   : "Hodnota není celé číslo; zadejte celé číslo, např. 100.";
    if (dynamic_cast<const RasterTooLarge*>(&error) || dynamic_cast<const OutOfMemory*>(&error))
        return czechOutOfMemoryAdvice();
    // From here on the wording of the message decides. Rewording one of these messages where it is
    // thrown sends it to the general line at the end, with no error from the compiler.
    const std::string_view message = error.what();
    if (message == "File does not exist.")
        return "Soubor neexistuje; zkontrolujte jeho název a cestu.";
    if (message == "Floating point division by zero")
        return "Dělení nulou; zadejte měřítko větší než 0, např. --scale 100.";
    if (message == "Stream read error" || message == "Bitmap image is not valid")
        return "Obrázek nelze přečíst; zvolte obrázek BMP, nebo jej uložte znovu ve formátu BMP.";
    if (startsWith(message, "Not a regular file"))
        return "Není to obyčejný soubor; zvolte soubor, ne složku ani zařízení.";
    if (startsWith(message, "This would replace") || startsWith(message, "Too many levels of symbolic links"))
        return "Výstup by nahradil jiný soubor; zvolte jiný název volbou -o.";
    // Only the first six characters are compared, so the tool's number may follow: "Tool T7" and
    // "Tool T12" both match.
    if (startsWith(message, "Tool T"))
        return "Nástroj nemá průměr; zkontrolujte čísla nástrojů ve vrtacím souboru, nebo jej zadejte volbou --tool.";
    // Holds only for a failure that left no output, so call this function for no other kind.
    return "Nic nebylo zapsáno; zkontrolujte zvolené soubory a volby a zkuste to znovu.";
}

std::string czechParseAdvice(const CLI::ParseError& error)
{
    // The pointer form of dynamic_cast gives null for another type, so the tests simply fall
    // through to the next.
    if (dynamic_cast<const CLI::RequiredError*>(&error))
        return "Chybí povinný argument: zadejte vstupní soubor (a hodnotu každé volby, která ji žádá).";
    if (dynamic_cast<const CLI::ExtrasError*>(&error))
        return "Neznámá volba nebo argument navíc.";
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error))
        return "Volba nemá správný počet hodnot; zadejte hodnotu za volbu.";
    if (dynamic_cast<const CLI::ValidationError*>(&error) || dynamic_cast<const CLI::ConversionError*>(&error))
        return "Neplatná hodnota volby; opravte ji podle nápovědy.";
    if (dynamic_cast<const CLI::ExcludesError*>(&error) || dynamic_cast<const CLI::RequiresError*>(&error))
        return "Tyto volby nelze takto spojit.";
    return "Chybný příkazový řádek.";
}

// Takes no error, since the English message printed above it already names the options; this line
// adds that nothing was written and where the help is.
std::string czechUsageAdvice()
{
    return "Tyto volby nelze takto spojit; nic nebylo zapsáno (viz korvelin subtract --help).";
}

}  // namespace korvelin
