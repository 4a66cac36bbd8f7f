/*
 * Builds the plain text of the information window from Czech source strings that are translated as
 * the text is put together. infoText joins its own paragraphs and appends moreText, which ends
 * with the table made from shortcutLines; the version comes last. The shortcut table holds
 * untranslated literals, so it can be built once and still follow the language in force when the
 * text is made. All lookups use the context "InfoText" and the literal itself as the key, so
 * rewording a literal loses its translation until the translation file is updated too.
 */
#include "app/window/InfoText.h"

#include "app/Version.h"

#include <QCoreApplication>
#include <QStringList>

namespace korvelin::window {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid between calls. The pointers in it are to string literals and need no owner.
const std::vector<ShortcutLine>& shortcutLines()
{
    // QT_TRANSLATE_NOOP only marks a literal for the translation tools and leaves it a plain
    // pointer; moreText does the lookup. Texts that hold nothing but key names, such as "Ctrl+O",
    // are not marked, while those with Czech words, such as "Šipky", are. A new entry needs its
    // description marked, or it stays Czech in the other language.
    static const std::vector<ShortcutLine> lines{
        {"Ctrl+O", QT_TRANSLATE_NOOP("InfoText", "načte zdrojový soubor HPGL (Vstup HPGL)")},
        {"Ctrl+S", QT_TRANSLATE_NOOP("InfoText", "uloží výsledek s předponou New (Uložit HPGL)")},
        {"Ctrl+Shift+S", QT_TRANSLATE_NOOP("InfoText", "uloží výsledek jinam (Uložit jako…)")},
        {"F1", QT_TRANSLATE_NOOP("InfoText", "tyto informace")},
        {QT_TRANSLATE_NOOP("InfoText", "Šipky"),
         QT_TRANSLATE_NOOP("InfoText",
                           "posunou aktivní vrstvu o bod; se Shift o 10 bodů, je-li zvětšení jiné než 1:1")},
        {"Home / Ctrl+Home", QT_TRANSLATE_NOOP("InfoText", "vrátí aktivní vrstvu do počátku")},
        {"Ctrl+Z", QT_TRANSLATE_NOOP("InfoText", "vrátí poslední posun, Reset nebo změnu nastavení")},
        {"Ctrl+Shift+Z / Ctrl+Y", QT_TRANSLATE_NOOP("InfoText", "provede vrácené znovu")},
        {"Ctrl+L", QT_TRANSLATE_NOOP("InfoText", "zarovná aktivní vrstvu na kresbu (Zarovnat)")},
        {"Ctrl++ / Ctrl+=", QT_TRANSLATE_NOOP("InfoText", "zvětší")},
        {"Ctrl+-", QT_TRANSLATE_NOOP("InfoText", "zmenší")},
        {"Ctrl+0", QT_TRANSLATE_NOOP("InfoText", "celá kresba do okna")},
        {"Ctrl+1", QT_TRANSLATE_NOOP("InfoText", "zvětšení 1:1")},
        {QT_TRANSLATE_NOOP("InfoText", "Ctrl+kolečko"),
         QT_TRANSLATE_NOOP("InfoText", "zvětší nebo zmenší kolem ukazatele")},
        {QT_TRANSLATE_NOOP("InfoText", "Mezerník+tažení"),
         QT_TRANSLATE_NOOP("InfoText", "posune pohled; prostředním tlačítkem mimo vrstvy také")},
    };
    return lines;
}

namespace {

// What the program does beyond what it was first made for.
QString moreText()
{
    // Each element becomes one line of the text and an empty QString a blank one. Adjacent
    // literals merge into a single source string, so a paragraph is one long line that the window
    // wraps to its width. The dashes under a heading are looked up as well, which lets a
    // translation give them another length. The list is not const because the shortcut rows are
    // added to it below.
    QStringList lines{
        QCoreApplication::translate("InfoText", "Co program umí navíc"),
        QCoreApplication::translate("InfoText", "---------------------------"),
        QString(),
        QCoreApplication::translate("InfoText",
                                    "Plné HPGL: se zaškrtnutým polem Plné HPGL program čte i výkresy jiných CAD a "
                                    "kreslicích programů: oblouky, kružnice, texty, jednotky uživatele a otočení; "
                                    "příkazy, které nakreslit neumí, spočítá a ohlásí."),
        QCoreApplication::translate("InfoText",
                                    "Zvětšení: Ctrl+kolečko, Ctrl++ a Ctrl+- mění zvětšení, Ctrl+0 ukáže celou kresbu, "
                                    "Ctrl+1 vrátí 1:1. Pohled posunete tažením se stisknutým mezerníkem."),
        QCoreApplication::translate("InfoText",
                                    "Výsledek: po uložení ukáže pole Výsledek ve stavovém řádku, kde nový soubor "
                                    "zvedá pero."),
        QCoreApplication::translate("InfoText",
                                    "Přetažení souboru: soubor přetažený na okno se načte podle druhu: vrtací soubor, "
                                    "obrázek BMP, výkres HPGL jako zdroj, s klávesou Ctrl jako maska HPGL."),
        QCoreApplication::translate("InfoText",
                                    "Zarovnání: tlačítko Zarovnat (Ctrl+L) posune aktivní vrstvu tak, aby co nejvíc "
                                    "otvorů padlo na kresbu; vrtací soubor mimo kresbu se zarovná už při načtení."),
        QCoreApplication::translate("InfoText", "Pero: šířka pera plotru v mm; otvory se kreslí o ni větší."),
        QCoreApplication::translate(
            "InfoText", "Dávkový příkaz: korvelin subtract provede totéž bez okna (korvelin subtract --help)."),
        QString(),
        QCoreApplication::translate("InfoText", "Klávesové zkratky"),
        QCoreApplication::translate("InfoText", "-----------------------"),
    };
    // A row is the keys, one tab and the description: the first is "Ctrl+O", a tab and what it
    // does. The tab lines the descriptions up at the tab stop TForm2 sets, 170 pixels; keys wider
    // than that would push their description to the next stop. Unmarked keys go through the lookup
    // too and come back unchanged when no translation is found.
    for (const ShortcutLine& line : shortcutLines())
        lines << QCoreApplication::translate("InfoText", line.keys) + u'\t' +
                     QCoreApplication::translate("InfoText", line.what);
    // The join puts breaks between lines only, so the text ends right after the last shortcut;
    // infoText adds the gap before the version.
    return lines.join(u'\n');
}

}  // namespace

// The language is that of the translator installed at the time of the call. TForm2 calls this
// once, in its constructor, so a translator must be installed before that window is created.
QString infoText()
{
    // The title and its rule are moved towards the middle by leading spaces, since the window
    // shows plain text. Those spaces are part of the lookup key.
    const QStringList lines{
        QCoreApplication::translate("InfoText", "                          Informace o programu."),
        QCoreApplication::translate("InfoText", "                         ---------------------------------"),
        QString(),
        QCoreApplication::translate("InfoText",
                                    "Korvelin vznikl jako doplněk ke kreslení desek plošných spojů perovým plotrem "
                                    "z výstupu CAM návrhového programu Eagle. Ten při zápisu do HPGL vyplňuje díry "
                                    "v pájecích ploškách a volbu „Fill Pads“ u tohoto výstupu vypnout nelze."),
        QString(),
        QCoreApplication::translate("InfoText",
                                    "Nežádoucí části kresby program odstraní tak, že od ní odečte masky získané "
                                    "z rastrových obrázků: z obrázku BMP, z rastru nakresleného podle vrtacího "
                                    "souboru (Excellon) nebo z dalšího souboru HPGL. Všechny tři masky lze spojit, "
                                    "otvorům změnit tvar i velikost a masky posouvat myší a šipkami, dokud výsledek "
                                    "není co nejlepší."),
        QString(),
        QCoreApplication::translate("InfoText",
                                    "Maska HPGL se hodí se skriptem ULP „drill-aid.ulp“ z Eaglu nebo pro masku "
                                    "upravenou či nakreslenou ručně."),
        QString(),
        QCoreApplication::translate("InfoText",
                                    "Upravený soubor se po zpracování uloží sám pod jménem zdrojového souboru "
                                    "s předponou „New“, do složky zdrojového souboru HPGL."),
        QString(),
        QCoreApplication::translate("InfoText",
                                    "Maskou je každý bod rastru, jehož červená složka RGB je zhruba o 2 % nebo více "
                                    "pod největším jasem."),
        QString(),
        QCoreApplication::translate("InfoText",
                                    "Z příkazů HPGL, které Eagle zapisuje, program zpracuje IN, PU, PD a PA; SP, IP "
                                    "a SC opíše do nového souboru beze změny. U jiného příkazu zpracování skončí "
                                    "a program na to upozorní."),
        QString(),
        QCoreApplication::translate("InfoText",
                                    "Jako masky Excellon byly zkoušeny vrtací soubory z Eaglu 7.2.0; souřadnice "
                                    "otvorů se přepočítávají na 1016 kroků na palec."),
        QString(),
        QCoreApplication::translate("InfoText",
                                    "Každou masku lze načíst v jiném měřítku, aby seděla na velikost zdrojového "
                                    "souboru HPGL."),
        QString(),
        QCoreApplication::translate("InfoText",
                                    "Upravený soubor lze znovu načíst jako zdroj nebo jako masku, prohlížet ho, dál "
                                    "upravovat nebo použít v jiných programech."),
        QString(),
        QCoreApplication::translate("InfoText",
                                    "Program smíte používat bez omezení, ale za případné škody odpovídáte sami."),
        QString(),
    };
    // The list ends with an empty line, so its join ends in one break; the break added here makes
    // the second, which leaves one blank line before moreText. The version's own string starts
    // with two breaks for the same gap, so its translation must keep them and the %1. The arg call
    // applies to that string alone and not to the paragraphs before it.
    return lines.join(u'\n') + u'\n' + moreText() +
           QCoreApplication::translate("InfoText", "\n\nVerze %1").arg(QString::fromLatin1(Version));
}

}  // namespace korvelin::window
