#include "app/window/InfoText.h"

#include "app/Version.h"

#include <QStringList>

namespace korvelin::window {

QString infoText()
{
    const QStringList lines{
        QStringLiteral("                          Informace o programu."),
        QStringLiteral("                         ---------------------------------"),
        QString(),
        QStringLiteral("Korvelin vznikl jako doplněk ke kreslení desek plošných spojů perovým plotrem "
                       "z výstupu CAM návrhového programu Eagle. Ten při zápisu do HPGL vyplňuje díry "
                       "v pájecích ploškách a volbu \u201EFill Pads\u201C u tohoto výstupu vypnout nelze."),
        QString(),
        QStringLiteral("Nežádoucí části kresby program odstraní tak, že od ní odečte masky získané "
                       "z rastrových obrázků: z obrázku BMP, z rastru nakresleného podle vrtacího "
                       "souboru (Excellon) nebo z dalšího souboru HPGL. Všechny tři masky lze spojit, "
                       "otvorům změnit tvar i velikost a masky posouvat myší a šipkami, dokud výsledek "
                       "není co nejlepší."),
        QString(),
        QStringLiteral("Maska HPGL se hodí se skriptem ULP \u201Edrill-aid.ulp\u201C z Eaglu nebo pro masku "
                       "upravenou či nakreslenou ručně."),
        QString(),
        QStringLiteral("Upravený soubor se po zpracování uloží sám pod jménem zdrojového souboru "
                       "s předponou \u201ENew\u201C, do složky zdrojového souboru HPGL."),
        QString(),
        QStringLiteral("Maskou je každý bod rastru, jehož červená složka RGB je zhruba o 2 % nebo více "
                       "pod největším jasem."),
        QString(),
        QStringLiteral("Z příkazů HPGL, které Eagle zapisuje, program zpracuje IN, PU, PD a PA; SP, IP "
                       "a SC opíše do nového souboru beze změny. U jiného příkazu zpracování skončí "
                       "a program na to upozorní."),
        QString(),
        QStringLiteral("Jako masky Excellon byly zkoušeny vrtací soubory z Eaglu 7.2.0; souřadnice "
                       "otvorů se přepočítávají na 1016 kroků na palec."),
        QString(),
        QStringLiteral("Každou masku lze načíst v jiném měřítku, aby seděla na velikost zdrojového "
                       "souboru HPGL."),
        QString(),
        QStringLiteral("Upravený soubor lze znovu načíst jako zdroj nebo jako masku, prohlížet ho, dál "
                       "upravovat nebo použít v jiných programech."),
        QString(),
        QStringLiteral("Program smíte používat bez omezení, ale za případné škody odpovídáte sami."),
        QString(),
        QStringLiteral("Verze %1").arg(QString::fromLatin1(Version)),
    };
    return lines.join(u'\n');
}

}  // namespace korvelin::window
