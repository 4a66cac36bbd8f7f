/*
 * Produces the console wording of the batch command in English or Czech. The language comes from
 * three locale values, and the BatchTexts methods then choose their wording by czech_. They are
 * const and return finished strings without printing, so the caller decides where a text goes.
 * Some sentences are built here, others come from shared helpers such as the notice functions, and
 * reasons or paths passed in are inserted untranslated.
 */
#include "app/BatchTexts.h"

#include "workflow/Notices.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace korvelin {

namespace {

// An empty string counts as unset, just like null, so the search goes on to the next value. Null
// comes back only when no value has any text.
const char* firstSet(std::initializer_list<const char*> values)
{
    for (const char* value : values)
        if (value != nullptr && *value != '\0')
            return value;
    return nullptr;
}

// "0,30": two decimals, with the Czech decimal comma where the window writes one.
std::string decimal(double value, bool czech)
{
    // Rounds to two decimals, so 0.3 gives "0.30", or "0,30" in Czech. snprintf never writes past
    // the buffer; a longer number would be cut.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string result(text);
    if (czech)
        for (char& c : result)
            if (c == '.')
                c = ',';
    return result;
}

// The drill format in the words of the window's status bar.
constexpr FormatWords CzechFormatWords{", desetinná tečka, ze souboru", ", ze souboru", ", 10x zapnuto",
                                       ", 10x vypnuto", ", obvyklé pro mm"};

// Czech counts: 1 místo, 2 to 4 místa, 5 and more míst.
std::string czechPlaces(int count)
{
    // The adjective changes with the noun, so each form is a whole phrase: 1 "místo užší", 3
    // "místa užší", 5 "míst užších".
    if (count == 1)
        return "1 místo užší než pero";
    if (count >= 2 && count <= 4)
        return std::to_string(count) + " místa užší než pero";
    return std::to_string(count) + " míst užších než pero";
}

}  // namespace

// The first non-empty value decides alone: LC_ALL "C" with LANG "cs_CZ.UTF-8" gives English, while
// an empty LC_ALL lets LANG choose Czech.
BatchLanguage batchLanguage(const char* lcAll, const char* lcMessages, const char* lang)
{
    const char* value = firstSet({lcAll, lcMessages, lang});
    // Reading value[1] is within bounds because firstSet returns no empty string; a one-letter
    // value has its terminator there.
    return value != nullptr && value[0] == 'c' && value[1] == 's' ? BatchLanguage::Czech : BatchLanguage::English;
}

BatchLanguage batchLanguageOfEnvironment()
{
    // getenv returns null for an unset variable, which firstSet skips.
    return batchLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string BatchTexts::warning() const
{
    return czech_ ? "varování: " : "warning: ";
}

std::string BatchTexts::written(const std::string& path) const
{
    // The parentheses keep the path in both languages; without them + would bind first and only
    // the English branch would get it.
    return (czech_ ? "zapsáno: " : "written: ") + path;
}

std::string BatchTexts::drillRead(DrillUnit unit, const FormatInUse& format) const
{
    // The format is added in parentheses only when it is not the usual one.
    if (czech_)
        return "vrtací soubor načten " + unitCaption(unit) +
               (format.usual() ? "" : " (" + formatText(format, CzechFormatWords) + ")");
    return "drill file read " + unitCaption(unit) + (format.usual() ? "" : " (" + formatText(format) + ")");
}

std::string BatchTexts::fullHpglHint() const
{
    return czech_ ? " (tento příkaz přečte volba --full-hpgl)" : " (use --full-hpgl to read it)";
}

std::string BatchTexts::holesOutside(std::int64_t outside, std::int64_t holes) const
{
    return czech_ ? notice::holesOutsideCzech(outside, holes) : notice::holesOutside(outside, holes);
}

std::string BatchTexts::aligned(const AlignmentResult& found, MaskLayer layer) const
{
    const bool drill = layer == MaskLayer::Drill;
    if (!czech_)
        return (drill ? "drill layer aligned: " : "HPGL mask layer aligned: ") + describeAlignment(found, layer);
    return std::string(drill ? "vrstva vrtání zarovnána o " : "vrstva masky HPGL zarovnána o ") +
           std::to_string(found.dx) + ", " + std::to_string(found.dy) + " px: " + std::to_string(found.onInk) + " z " +
           std::to_string(found.total) + (drill ? " otvorů na kresbě" : " bodů masky na kresbě");
}

std::string BatchTexts::gerberPlotted(const GerberFigures& figures) const
{
    // Millimetres become metres, so 12500 mm reads "12.50", or "12,50" in Czech. The English pen
    // width goes through the stream instead and keeps no trailing zeros: 0.3, not 0.30.
    const std::string length = decimal(figures.plot.penDownMm / 1000, czech_);
    std::ostringstream text;
    if (czech_)
        text << "Gerber: pero " << decimal(figures.penWidthMm, true) << " mm, drah " << figures.plot.paths << ", "
             << length << " m kresby, otvorů " << figures.holes;
    else
        text << "Gerber layer plotted with a " << figures.penWidthMm << " mm pen: " << figures.plot.paths << " paths, "
             << length << " m pen down, " << figures.holes << " holes cut";
    return text.str();
}

std::string BatchTexts::narrowPlaces(const GerberFigures& figures) const
{
    // An empty result means there is nothing to report, and it keeps a zero count away from
    // czechPlaces.
    if (figures.narrowPlaces == 0)
        return {};
    if (czech_)
        return czechPlaces(figures.narrowPlaces) + " (" + decimal(figures.penWidthMm, true) +
               " mm); kreslí se podél své středové čáry";
    // The verb must agree with the count: one place "is drawn", several "are drawn".
    return describeNarrowPlaces(figures) + (figures.narrowPlaces == 1 ? " and is drawn along its centre line"
                                                                      : " and are drawn along their centre line");
}

std::string BatchTexts::gerberStop(int line, const std::string& command, const std::string& reason) const
{
    if (czech_)
        return "řádek " + std::to_string(line) + ": vrstva končí před \"" + command + "\": " + reason;
    return "line " + std::to_string(line) + ": the layer ends before \"" + command + "\": " + reason;
}

std::string BatchTexts::tool(const std::string& number) const
{
    return (czech_ ? "nástroj " : "tool ") + number;
}

std::string BatchTexts::tryHelp() const
{
    return czech_ ? "Zkuste 'korvelin subtract --help'." : "Try 'korvelin subtract --help'.";
}

}  // namespace korvelin
