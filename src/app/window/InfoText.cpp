#include "app/window/InfoText.h"

#include "app/Version.h"

#include <QStringList>

namespace korvelin::window {

const std::vector<ShortcutLine>& shortcutLines()
{
    static const std::vector<ShortcutLine> lines{
        {"Ctrl+O", "načte zdrojový soubor HPGL (Vstup HPGL)"},
        {"Ctrl+S", "uloží výsledek s předponou New (Uložit HPGL)"},
        {"Ctrl+Shift+S", "uloží výsledek jinam (Uložit jako…)"},
        {"F1", "tyto informace"},
        {"Šipky", "posunou aktivní vrstvu o bod; se Shift o 10 bodů, je-li zvětšení jiné než 1:1"},
        {"Ctrl+Home", "vrátí aktivní vrstvu do počátku"},
        {"Ctrl+Z", "vrátí poslední posun, Reset nebo změnu nastavení"},
        {"Ctrl+Shift+Z / Ctrl+Y", "provede vrácené znovu"},
        {"Ctrl+L", "zarovná aktivní vrstvu na kresbu (Zarovnat)"},
        {"Ctrl++ / Ctrl+=", "zvětší"},
        {"Ctrl+-", "zmenší"},
        {"Ctrl+0", "celá kresba do okna"},
        {"Ctrl+1", "zvětšení 1:1"},
        {"Ctrl+kolečko", "zvětší nebo zmenší kolem ukazatele"},
        {"Mezerník+tažení", "posune pohled; prostředním tlačítkem mimo vrstvy také"},
    };
    return lines;
}

namespace {

// What the program does beyond what it was first made for.
QString moreText()
{
    QStringList lines{
        QStringLiteral("Co program umí navíc"),
        QStringLiteral("---------------------------"),
        QString(),
        QStringLiteral("Plné HPGL: se zaškrtnutým polem Plné HPGL program čte i výkresy jiných CAD a "
                       "kreslicích programů: oblouky, kružnice, texty, jednotky uživatele a otočení; "
                       "příkazy, které nakreslit neumí, spočítá a ohlásí."),
        QStringLiteral("Zvětšení: Ctrl+kolečko, Ctrl++ a Ctrl+- mění zvětšení, Ctrl+0 ukáže celou kresbu, "
                       "Ctrl+1 vrátí 1:1. Pohled posunete tažením se stisknutým mezerníkem."),
        QStringLiteral("Výsledek: po uložení ukáže pole Výsledek ve stavovém řádku, kde nový soubor "
                       "zvedá pero."),
        QStringLiteral("Přetažení souboru: soubor přetažený na okno se načte podle druhu: vrtací soubor, "
                       "obrázek BMP, výkres HPGL jako zdroj, s klávesou Ctrl jako maska HPGL."),
        QStringLiteral("Zarovnání: tlačítko Zarovnat (Ctrl+L) posune aktivní vrstvu tak, aby co nejvíc "
                       "otvorů padlo na kresbu; vrtací soubor mimo kresbu se zarovná už při načtení."),
        QStringLiteral("Pero: šířka pera plotru v mm; otvory se kreslí o ni větší."),
        QStringLiteral("Dávkový příkaz: korvelin subtract provede totéž bez okna (korvelin subtract --help)."),
        QString(),
        QStringLiteral("Klávesové zkratky"),
        QStringLiteral("-----------------------"),
    };
    for (const ShortcutLine& line : shortcutLines())
        lines << QString::fromUtf8(line.keys) + u'\t' + QString::fromUtf8(line.what);
    return lines.join(u'\n');
}

}  // namespace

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
    };
    return lines.join(u'\n') + u'\n' + moreText() + QStringLiteral("\n\nVerze %1").arg(QString::fromLatin1(Version));
}

}  // namespace korvelin::window
