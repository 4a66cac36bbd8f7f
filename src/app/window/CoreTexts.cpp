/*
 * Words the core's notices and reports for the window, using the Czech text itself as the key into
 * the translation context "Notices". Fixed notices are looked up as they come, while reports are
 * whole sentences with numbered places that are filled in after the look-up.
 */
#include "app/window/CoreTexts.h"

#include "workflow/CommandQuote.h"
#include "workflow/Notices.h"

#include <QCoreApplication>

namespace korvelin::window {

namespace {

// The notices the core gives, listed for the translation's tools; the look-up goes by the text.
[[maybe_unused]] const char* const KnownNotices[] = {
    QT_TRANSLATE_NOOP("Notices", "Není načten vstupní soubor HPGL!"),
    QT_TRANSLATE_NOOP("Notices", "Není načten soubor!"),
    QT_TRANSLATE_NOOP("Notices", "Nový soubor byl uložen pod názvem New"),
    QT_TRANSLATE_NOOP("Notices", "V souboru nejsou žádné otvory."),
    QT_TRANSLATE_NOOP("Notices", "Soubor nevypadá jako výkres HPGL."),
};

}  // namespace

QString noticeText(const std::string& notice)
{
    // translate() gives back its source text when it finds no translation, so an unlisted notice
    // still shows, in the core's own words.
    return QCoreApplication::translate("Notices", notice.c_str());
}

QString stopText(const InterpretationStop& stop, StopIn where)
{
    const QString command = QString::fromStdString(quoteCommand(stop.command));
    // Both wordings take the command, its number and its byte offset as %1, %2 and %3; a
    // translation may reorder them but must keep the numbers.
    if (where == StopIn::Output)
        return QCoreApplication::translate("Notices",
                                           "Výstup končí před příkazem \"%1\" (příkaz č. %2, bajt %3), který "
                                           "program nezná.")
            .arg(command)
            .arg(stop.commandNumber)
            .arg(stop.offset);
    return QCoreApplication::translate("Notices", "Kresba končí před příkazem \"%1\" (příkaz č. %2, bajt %3), který "
                                                  "program nezná.")
        .arg(command)
        .arg(stop.commandNumber)
        .arg(stop.offset);
}

QString holesOutsideText(std::int64_t outside, std::int64_t holes)
{
    // "z 1720 otvorů": the genitive after "z"; alone the noun agrees with its number: 1 otvor,
    // 2 to 4 otvory, 0 and 5 on otvorů.
    if (outside != holes)
        return QCoreApplication::translate("Notices", "%1 z %2 otvorů leží mimo výkres.").arg(outside).arg(holes);
    // From here on all holes lie outside, so one number is enough: 3 of 3 gives "3 otvory", 0 of 0
    // gives "0 otvorů".
    if (holes == 1)
        return QCoreApplication::translate("Notices", "%1 otvor leží mimo výkres.").arg(holes);
    if (holes >= 2 && holes <= 4)
        return QCoreApplication::translate("Notices", "%1 otvory leží mimo výkres.").arg(holes);
    return QCoreApplication::translate("Notices", "%1 otvorů leží mimo výkres.").arg(holes);
}

}  // namespace korvelin::window
