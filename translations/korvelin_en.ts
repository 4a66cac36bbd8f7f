<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="cs_CZ">
<context>
    <name>Advice</name>
    <message>
        <source>zvolte jinou složku pomocí Uložit jako… (Ctrl+Shift+S).</source>
        <translation>choose another folder with Save as… (Ctrl+Shift+S).</translation>
    </message>
    <message>
        <source>Zvolte soubor znovu; mezitím mohl být přesunut nebo smazán.</source>
        <translation>Choose the file again; it may have been moved or deleted meanwhile.</translation>
    </message>
    <message>
        <source>Zvolte soubor s kratším názvem bez neobvyklých znaků.</source>
        <translation>Choose a file with a shorter name without unusual characters.</translation>
    </message>
    <message>
        <source>Zavřete jiné programy nebo soubory a zkuste to znovu.</source>
        <translation>Close other programs or files and try again.</translation>
    </message>
    <message>
        <source>Zkontrolujte oprávnění k souboru, nebo </source>
        <translation>Check the permissions of the file, or </translation>
    </message>
    <message>
        <source>Soubor je zřejmě neúplný; vytvořte jej znovu.</source>
        <translation>The file seems incomplete; create it again.</translation>
    </message>
    <message>
        <source>Uvolněte místo na disku, nebo </source>
        <translation>Free some disk space, or </translation>
    </message>
    <message>
        <source>Načtěte soubor znovu.</source>
        <translation>Load the file again.</translation>
    </message>
    <message>
        <source>Zkontrolujte obsah souboru.</source>
        <translation>Check the content of the file.</translation>
    </message>
    <message>
        <source>Zkontrolujte soubor a disk a zkuste to znovu.</source>
        <translation>Check the file and the disk and try again.</translation>
    </message>
    <message>
        <source>Zadejte průměr v mil celým číslem, např. 32.</source>
        <translation>Enter the diameter in mil as a whole number, e.g. 32.</translation>
    </message>
    <message>
        <source>Zadejte celé číslo, např. %1.</source>
        <translation>Enter a whole number, e.g. %1.</translation>
    </message>
    <message>
        <source>Zmenšete měřítko, nebo zavřete jiné programy a zkuste to znovu.</source>
        <translation>Lower the scale, or close other programs and try again.</translation>
    </message>
    <message>
        <source>Zkontrolujte zvolený soubor a nastavení a zkuste to znovu.</source>
        <translation>Check the chosen file and the settings and try again.</translation>
    </message>
    <message>
        <source>Zkontrolujte název souboru, nebo zvolte jiný soubor.</source>
        <translation>Check the file name, or choose another file.</translation>
    </message>
    <message>
        <source>Zadejte měřítko větší než 0, např. 100.</source>
        <translation>Enter a scale above 0, e.g. 100.</translation>
    </message>
    <message>
        <source>Zvolte obrázek BMP, nebo obrázek uložte znovu ve formátu BMP.</source>
        <translation>Choose a BMP picture, or save the picture again as BMP.</translation>
    </message>
    <message>
        <source>Zvolte soubor, ne složku ani zařízení.</source>
        <translation>Choose a file, not a folder or a device.</translation>
    </message>
    <message>
        <source>Uložte pod jiným názvem nebo jinam pomocí Uložit jako… (Ctrl+Shift+S).</source>
        <translation>Save under another name or elsewhere with Save as… (Ctrl+Shift+S).</translation>
    </message>
    <message>
        <source>Zkontrolujte čísla nástrojů ve vrtacím souboru.</source>
        <translation>Check the tool numbers in the drill file.</translation>
    </message>
    <message>
        <source>Načtěte výkres tlačítkem Vstup HPGL (Ctrl+O).</source>
        <translation>Load a plot with the HPGL input button (Ctrl+O).</translation>
    </message>
    <message>
        <source>Načtěte soubor tlačítkem jeho vrstvy: Excellon, Maska HPGL nebo BMP.</source>
        <translation>Load a file with its layer&apos;s button: Excellon, HPGL mask or BMP.</translation>
    </message>
    <message>
        <source>Zvolte výkres HPGL (obvykle .plt nebo .hpgl); vrtací soubor načtěte tlačítkem Excellon.</source>
        <translation>Choose an HPGL plot (usually .plt or .hpgl); load a drill file with the Excellon button.</translation>
    </message>
    <message>
        <source>Uloží se jen vykreslená část; zkontrolujte soubor v programu, který jej vytvořil.</source>
        <translation>Only the drawn part is saved; check the file in the program that made it.</translation>
    </message>
    <message>
        <source>Zkontrolujte v náhledu, zda kresbě nic podstatného nechybí.</source>
        <translation>Check in the view that nothing important is missing from the drawing.</translation>
    </message>
    <message>
        <source>Kde se zvedá pero, ukáže pole Výsledek; soubor lze načíst znovu jako zdroj nebo masku.</source>
        <translation>The Result box shows where the pen lifts; the file can be loaded again as a source or a mask.</translation>
    </message>
    <message>
        <source>Zvolte vrtací soubor Excellon (obvykle .drl nebo .txt).</source>
        <translation>Choose an Excellon drill file (usually .drl or .txt).</translation>
    </message>
    <message>
        <source>Zkuste přepínač 10x nebo Zarovnat (Ctrl+L).</source>
        <translation>Try the 10x box or Align (Ctrl+L).</translation>
    </message>
</context>
<context>
    <name>ErrorText</name>
    <message>
        <source>Pole „%1“</source>
        <translation>Box “%1”</translation>
    </message>
    <message>
        <source>Průměr nástroje %1</source>
        <translation>Diameter of tool %1</translation>
    </message>
</context>
<context>
    <name>FileKinds</name>
    <message>
        <source>Všechny soubory (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Soubory Excellon</source>
        <translation>Excellon files</translation>
    </message>
    <message>
        <source>Obrázky BMP</source>
        <translation>BMP pictures</translation>
    </message>
    <message>
        <source>Soubory HPGL</source>
        <translation>HPGL files</translation>
    </message>
</context>
<context>
    <name>FileRefusals</name>
    <message>
        <source>Není načten výkres HPGL, nic nebylo uloženo: tento soubor nevypadá jako výkres HPGL.
%1
Načtěte výkres tlačítkem Vstup HPGL (Ctrl+O).</source>
        <translation>No HPGL plot is loaded, nothing was saved: this file does not look like an HPGL plot.
%1
Load a plot with the HPGL input button (Ctrl+O).</translation>
    </message>
    <message>
        <source> Maska HPGL zůstává beze změny.
%1
Jako masku HPGL zvolte výkres HPGL; obrázek načtěte tlačítkem BMP.</source>
        <translation> The HPGL mask stays as it was.
%1
Choose an HPGL plot as the HPGL mask; load a picture with the BMP button.</translation>
    </message>
</context>
<context>
    <name>InfoText</name>
    <message>
        <source>načte zdrojový soubor HPGL (Vstup HPGL)</source>
        <translation>loads the HPGL source file (HPGL input)</translation>
    </message>
    <message>
        <source>uloží výsledek s předponou New (Uložit HPGL)</source>
        <translation>saves the result with the prefix New (Save HPGL)</translation>
    </message>
    <message>
        <source>uloží výsledek jinam (Uložit jako…)</source>
        <translation>saves the result elsewhere (Save as…)</translation>
    </message>
    <message>
        <source>tyto informace</source>
        <translation>this information</translation>
    </message>
    <message>
        <source>Šipky</source>
        <translation>Arrows</translation>
    </message>
    <message>
        <source>posunou aktivní vrstvu o bod; se Shift o 10 bodů, je-li zvětšení jiné než 1:1</source>
        <translation>move the active layer by a pixel; with Shift by 10 pixels when the zoom is not 1:1</translation>
    </message>
    <message>
        <source>vrátí aktivní vrstvu do počátku</source>
        <translation>moves the active layer back to the origin</translation>
    </message>
    <message>
        <source>vrátí poslední posun, Reset nebo změnu nastavení</source>
        <translation>undoes the last move, Reset or change of a setting</translation>
    </message>
    <message>
        <source>provede vrácené znovu</source>
        <translation>redoes what was undone</translation>
    </message>
    <message>
        <source>zarovná aktivní vrstvu na kresbu (Zarovnat)</source>
        <translation>aligns the active layer to the drawing (Align)</translation>
    </message>
    <message>
        <source>zvětší</source>
        <translation>zooms in</translation>
    </message>
    <message>
        <source>zmenší</source>
        <translation>zooms out</translation>
    </message>
    <message>
        <source>celá kresba do okna</source>
        <translation>the whole drawing in the window</translation>
    </message>
    <message>
        <source>zvětšení 1:1</source>
        <translation>zoom 1:1</translation>
    </message>
    <message>
        <source>Ctrl+kolečko</source>
        <translation>Ctrl+wheel</translation>
    </message>
    <message>
        <source>zvětší nebo zmenší kolem ukazatele</source>
        <translation>zooms in or out around the pointer</translation>
    </message>
    <message>
        <source>Mezerník+tažení</source>
        <translation>Space+drag</translation>
    </message>
    <message>
        <source>posune pohled; prostředním tlačítkem mimo vrstvy také</source>
        <translation>pans the view; so does the middle button outside the layers</translation>
    </message>
    <message>
        <source>Co program umí navíc</source>
        <translation>What the program does beyond that</translation>
    </message>
    <message>
        <source>---------------------------</source>
        <translation>---------------------------------</translation>
    </message>
    <message>
        <source>Plné HPGL: se zaškrtnutým polem Plné HPGL program čte i výkresy jiných CAD a kreslicích programů: oblouky, kružnice, texty, jednotky uživatele a otočení; příkazy, které nakreslit neumí, spočítá a ohlásí.</source>
        <translation>Full HPGL: with the Full HPGL box ticked the program also reads plots of other CAD and drawing programs: arcs, circles, text, user units and rotation; commands it cannot draw it counts and reports.</translation>
    </message>
    <message>
        <source>Zvětšení: Ctrl+kolečko, Ctrl++ a Ctrl+- mění zvětšení, Ctrl+0 ukáže celou kresbu, Ctrl+1 vrátí 1:1. Pohled posunete tažením se stisknutým mezerníkem.</source>
        <translation>Zoom: Ctrl+wheel, Ctrl++ and Ctrl+- change the zoom, Ctrl+0 shows the whole drawing, Ctrl+1 returns to 1:1. Drag with the space bar held to pan the view.</translation>
    </message>
    <message>
        <source>Výsledek: po uložení ukáže pole Výsledek ve stavovém řádku, kde nový soubor zvedá pero.</source>
        <translation>Result: after a save the Result box in the status bar shows where the new file lifts the pen.</translation>
    </message>
    <message>
        <source>Přetažení souboru: soubor přetažený na okno se načte podle druhu: vrtací soubor, obrázek BMP, výkres HPGL jako zdroj, s klávesou Ctrl jako maska HPGL.</source>
        <translation>Drag and drop: a file dropped on the window is loaded by its kind: a drill file, a BMP picture, an HPGL plot as the source, with the Ctrl key as the HPGL mask.</translation>
    </message>
    <message>
        <source>Zarovnání: tlačítko Zarovnat (Ctrl+L) posune aktivní vrstvu tak, aby co nejvíc otvorů padlo na kresbu; vrtací soubor mimo kresbu se zarovná už při načtení.</source>
        <translation>Alignment: the Align button (Ctrl+L) moves the active layer so that as many holes as possible fall on the drawing; a drill file beside the drawing is aligned as it loads.</translation>
    </message>
    <message>
        <source>Pero: šířka pera plotru v mm; otvory se kreslí o ni větší.</source>
        <translation>Pen: the plotter pen&apos;s width in mm; holes are drawn larger by it.</translation>
    </message>
    <message>
        <source>Dávkový příkaz: korvelin subtract provede totéž bez okna (korvelin subtract --help).</source>
        <translation>Batch command: korvelin subtract does the same without the window (korvelin subtract --help).</translation>
    </message>
    <message>
        <source>Klávesové zkratky</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>-----------------------</source>
        <translation>------------------</translation>
    </message>
    <message>
        <source>                          Informace o programu.</source>
        <translation>                          About the program.</translation>
    </message>
    <message>
        <source>                         ---------------------------------</source>
        <translation>                         ------------------------------</translation>
    </message>
    <message>
        <source>Korvelin vznikl jako doplněk ke kreslení desek plošných spojů perovým plotrem z výstupu CAM návrhového programu Eagle. Ten při zápisu do HPGL vyplňuje díry v pájecích ploškách a volbu „Fill Pads“ u tohoto výstupu vypnout nelze.</source>
        <translation>Korvelin was made as an aid for drawing printed circuit boards with a pen plotter from the CAM output of the Eagle design program. When writing HPGL, Eagle fills the holes in the solder pads, and its “Fill Pads” option cannot be switched off for this output.</translation>
    </message>
    <message>
        <source>Nežádoucí části kresby program odstraní tak, že od ní odečte masky získané z rastrových obrázků: z obrázku BMP, z rastru nakresleného podle vrtacího souboru (Excellon) nebo z dalšího souboru HPGL. Všechny tři masky lze spojit, otvorům změnit tvar i velikost a masky posouvat myší a šipkami, dokud výsledek není co nejlepší.</source>
        <translation>The program removes unwanted parts of the drawing by subtracting masks taken from raster pictures: from a BMP picture, from a raster drawn from a drill file (Excellon) or from another HPGL file. All three masks can be combined, the holes can change shape and size, and the masks can be moved with the mouse and the arrow keys until the result is as good as it gets.</translation>
    </message>
    <message>
        <source>Maska HPGL se hodí se skriptem ULP „drill-aid.ulp“ z Eaglu nebo pro masku upravenou či nakreslenou ručně.</source>
        <translation>The HPGL mask suits Eagle&apos;s ULP script “drill-aid.ulp” or a mask edited or drawn by hand.</translation>
    </message>
    <message>
        <source>Upravený soubor se po zpracování uloží sám pod jménem zdrojového souboru s předponou „New“, do složky zdrojového souboru HPGL.</source>
        <translation>After processing, the edited file is saved by itself under the name of the source file with the prefix “New”, into the folder of the HPGL source file.</translation>
    </message>
    <message>
        <source>Maskou je každý bod rastru, jehož červená složka RGB je zhruba o 2 % nebo více pod největším jasem.</source>
        <translation>Every raster pixel whose red RGB component lies about 2 % or more below full brightness is mask.</translation>
    </message>
    <message>
        <source>Z příkazů HPGL, které Eagle zapisuje, program zpracuje IN, PU, PD a PA; SP, IP a SC opíše do nového souboru beze změny. U jiného příkazu zpracování skončí a program na to upozorní.</source>
        <translation>Of the HPGL commands Eagle writes, the program processes IN, PU, PD and PA; it copies SP, IP and SC into the new file unchanged. At any other command processing ends and the program says so.</translation>
    </message>
    <message>
        <source>Jako masky Excellon byly zkoušeny vrtací soubory z Eaglu 7.2.0; souřadnice otvorů se přepočítávají na 1016 kroků na palec.</source>
        <translation>Drill files from Eagle 7.2.0 were tried as Excellon masks; the hole coordinates are converted to 1016 steps per inch.</translation>
    </message>
    <message>
        <source>Každou masku lze načíst v jiném měřítku, aby seděla na velikost zdrojového souboru HPGL.</source>
        <translation>Each mask can be loaded at another scale to fit the size of the HPGL source file.</translation>
    </message>
    <message>
        <source>Upravený soubor lze znovu načíst jako zdroj nebo jako masku, prohlížet ho, dál upravovat nebo použít v jiných programech.</source>
        <translation>The edited file can be loaded again as a source or as a mask, viewed, edited further or used in other programs.</translation>
    </message>
    <message>
        <source>Program smíte používat bez omezení, ale za případné škody odpovídáte sami.</source>
        <translation>You may use the program without restriction, but you are responsible for any damage yourself.</translation>
    </message>
    <message>
        <source>

Verze %1</source>
        <translation>

Version %1</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Není načten vstupní soubor HPGL!</source>
        <translation>No HPGL input file is loaded!</translation>
    </message>
    <message>
        <source>Není načten soubor!</source>
        <translation>No file is loaded!</translation>
    </message>
    <message>
        <source>Nový soubor byl uložen pod názvem New</source>
        <translation>The new file was saved under the name New</translation>
    </message>
    <message>
        <source>V souboru nejsou žádné otvory.</source>
        <translation>The file holds no holes.</translation>
    </message>
    <message>
        <source>Soubor nevypadá jako výkres HPGL.</source>
        <translation>The file does not look like an HPGL plot.</translation>
    </message>
    <message>
        <source>Výstup končí před příkazem &quot;%1&quot; (příkaz č. %2, bajt %3), který program nezná.</source>
        <translation>The output ends before the command &quot;%1&quot; (command no. %2, byte %3), which the program does not know.</translation>
    </message>
    <message>
        <source>Kresba končí před příkazem &quot;%1&quot; (příkaz č. %2, bajt %3), který program nezná.</source>
        <translation>The drawing ends before the command &quot;%1&quot; (command no. %2, byte %3), which the program does not know.</translation>
    </message>
    <message>
        <source>%1 z %2 otvorů leží mimo výkres.</source>
        <translation>%1 of %2 holes lie outside the drawing.</translation>
    </message>
    <message>
        <source>%1 otvor leží mimo výkres.</source>
        <translation>%1 hole lies outside the drawing.</translation>
    </message>
    <message>
        <source>%1 otvory leží mimo výkres.</source>
        <translation>%1 holes lie outside the drawing.</translation>
    </message>
    <message>
        <source>%1 otvorů leží mimo výkres.</source>
        <translation>%1 holes lie outside the drawing.</translation>
    </message>
</context>
<context>
    <name>StatusText</name>
    <message>
        <source>Zvětšení </source>
        <translation>Zoom </translation>
    </message>
    <message>
        <source>Vrstva %1, %2 px (%3 × %4 mm)</source>
        <translation>Layer %1, %2 px (%3 × %4 mm)</translation>
    </message>
    <message>
        <source>Zdroj </source>
        <translation>Source </translation>
    </message>
    <message>
        <source>Vrtání %1 (%2, otvorů %3)</source>
        <translation>Drill %1 (%2, %3 holes)</translation>
    </message>
    <message>
        <source>Maska HPGL </source>
        <translation>HPGL mask </translation>
    </message>
    <message>
        <source>, desetinná tečka, ze souboru</source>
        <translation>, decimal point, from the file</translation>
    </message>
    <message>
        <source>, ze souboru</source>
        <translation>, from the file</translation>
    </message>
    <message>
        <source>, 10x zapnuto</source>
        <translation>, 10x on</translation>
    </message>
    <message>
        <source>, 10x vypnuto</source>
        <translation>, 10x off</translation>
    </message>
    <message>
        <source>, obvyklé pro mm</source>
        <translation>, usual for mm</translation>
    </message>
    <message>
        <source>Uloženo %1: zvednutí pera %2, %3 mm</source>
        <translation>Saved %1: pen lifts %2, %3 mm</translation>
    </message>
    <message>
        <source>kresba %1 m, přejezdy %2 m, %3 zdvihů, asi %4</source>
        <translation>drawing %1 m, travel %2 m, %3 lifts, about %4</translation>
    </message>
    <message>
        <source>otvorů</source>
        <translation>holes</translation>
    </message>
    <message>
        <source>bodů masky</source>
        <translation>mask points</translation>
    </message>
    <message>
        <source>Zarovnání nenašlo lepší polohu: %1 z %2 %3 na kresbě</source>
        <translation>Alignment found no better place: %1 of %2 %3 on the drawing</translation>
    </message>
    <message>
        <source>Vrtání zarovnáno na kresbu o</source>
        <translation>Drill file aligned to the drawing by</translation>
    </message>
    <message>
        <source>Zarovnáno o</source>
        <translation>Aligned by</translation>
    </message>
    <message>
        <source>%1 %2, %3 px: %4 z %5 %6 na kresbě</source>
        <translation>%1 %2, %3 px: %4 of %5 %6 on the drawing</translation>
    </message>
    <message>
        <source>: zkuste přepínač 10x nebo Zarovnat (Ctrl+L).</source>
        <translation>: try the 10x box or Align (Ctrl+L).</translation>
    </message>
    <message>
        <source>Většina otvorů leží mimo výkres (%1 z %2)</source>
        <translation>Most holes lie outside the drawing (%1 of %2)</translation>
    </message>
    <message>
        <source>Většina otvorů neleží na kresbě</source>
        <translation>Most holes miss the ink of the drawing</translation>
    </message>
    <message>
        <source>Zarovnat lze vrstvu vrtání nebo masky HPGL.</source>
        <translation>Only the drill layer or the HPGL mask layer can be aligned.</translation>
    </message>
    <message>
        <source>cs_CZ</source>
        <translation>en_GB</translation>
    </message>
    <message>
        <source>1 místo užší než pero</source>
        <translation>1 place narrower than the pen</translation>
    </message>
    <message>
        <source>%1 místa užší než pero</source>
        <translation>%1 places narrower than the pen</translation>
    </message>
    <message>
        <source>%1 míst užších než pero</source>
        <translation>%1 places narrower than the pen</translation>
    </message>
    <message>
        <source>Gerber: pero %1 mm, drah %2, %3 m kresby</source>
        <translation>Gerber: pen %1 mm, %2 paths, %3 m pen down</translation>
    </message>
    <message>
        <source>, otvorů %1 (%2)</source>
        <translation>, %1 holes (%2)</translation>
    </message>
</context>
<context>
    <name>Translation</name>
    <message>
        <source>cs</source>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>korvelin::window::StatusBar</name>
    <message>
        <source>Výsledek</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Ukáže, kde uložený soubor zvedá pero</source>
        <translation>Shows where the saved file lifts the pen</translation>
    </message>
    <message>
        <source>Optimalizovat pořadí</source>
        <translation>Optimise order</translation>
    </message>
    <message>
        <source>Uloží tytéž čáry v pořadí, které se kreslí rychleji</source>
        <translation>Saves the same lines in an order that plots faster</translation>
    </message>
    <message>
        <source>Pero</source>
        <translation>Pen</translation>
    </message>
    <message>
        <source>Šířka pera v mm: otvory se kreslí o ni větší (0 = vypnuto)</source>
        <translation>Pen width in mm: holes are drawn larger by it (0 = off)</translation>
    </message>
    <message>
        <source>Zarovnat</source>
        <translation>Align</translation>
    </message>
    <message>
        <source>Posune aktivní vrstvu tak, aby co nejvíc otvorů padlo na kresbu (Ctrl+L)</source>
        <translation>Moves the active layer so that as many holes as possible fall on the drawing (Ctrl+L)</translation>
    </message>
</context>
<context>
    <name>korvelin::window::TForm1</name>
    <message>
        <source>Zobrazí/skryje vrstvu</source>
        <translation>Shows/hides the layer</translation>
    </message>
    <message>
        <source>Načte soubor pro vrtání</source>
        <translation>Loads a drill file</translation>
    </message>
    <message>
        <source>Starší verze Eagle</source>
        <translation>Older Eagle version</translation>
    </message>
    <message>
        <source>Maska HPGL</source>
        <translation>HPGL mask</translation>
    </message>
    <message>
        <source>Načte soubor HPGL jako masku</source>
        <translation>Loads an HPGL file as a mask</translation>
    </message>
    <message>
        <source>Tl.čáry</source>
        <translation>Line w.</translation>
    </message>
    <message>
        <source>Načte obrázek jako masku</source>
        <translation>Loads a picture as a mask</translation>
    </message>
    <message>
        <source>Měřítko při vykreslení masek</source>
        <translation>Scale of the drawn masks</translation>
    </message>
    <message>
        <source>Měřítko</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Překreslit vybrané</source>
        <translation>Redraw the chosen layers</translation>
    </message>
    <message>
        <source>Smaže vybrané vrstvy masky</source>
        <translation>Clears the chosen mask layers</translation>
    </message>
    <message>
        <source>Výběr tvaru otvorů</source>
        <translation>Shape of the holes</translation>
    </message>
    <message>
        <source>Tolerance původních vrtáků</source>
        <translation>Tolerance of the file&apos;s drills</translation>
    </message>
    <message>
        <source>Všechny vrtáky stejné</source>
        <translation>All drills the same</translation>
    </message>
    <message>
        <source>Vlastní průměr</source>
        <translation>Own diameter</translation>
    </message>
    <message>
        <source>Otevře Editor</source>
        <translation>Opens the editor</translation>
    </message>
    <message>
        <source>Vstup HPGL</source>
        <translation>HPGL input</translation>
    </message>
    <message>
        <source>Načte a zobrazí soubor HPGL ke zpracování</source>
        <translation>Loads and shows the HPGL file to process</translation>
    </message>
    <message>
        <source>Kreslit oblouky, kruhy a vyplněné plochy (HPGL/2) místo ukončení zpracování</source>
        <translation>Draw arcs, circles and filled areas (HPGL/2) instead of stopping</translation>
    </message>
    <message>
        <source>Plné HPGL</source>
        <translation>Full HPGL</translation>
    </message>
    <message>
        <source>Nástroj na odstranění nežádoucího obsahu z HPGL</source>
        <translation>A tool that removes unwanted content from HPGL</translation>
    </message>
    <message>
        <source>Uložit HPGL</source>
        <translation>Save HPGL</translation>
    </message>
    <message>
        <source>Provede subtrakci  a uloží soubor s  předponou New</source>
        <translation>Subtracts the masks and saves the file with the prefix New</translation>
    </message>
    <message>
        <source>Uložit jako…	Ctrl+Shift+S</source>
        <translation>Save as…	Ctrl+Shift+S</translation>
    </message>
    <message>
        <source> Plné HPGL tento příkaz zná, zaškrtněte Plné HPGL.</source>
        <translation> Full HPGL knows this command: tick Full HPGL.</translation>
    </message>
    <message>
        <source>Soubor byl vykreslen jen zčásti.</source>
        <translation>The file was drawn only in part.</translation>
    </message>
    <message>
        <source>Soubor %1 už existuje. Nahradit jej?</source>
        <translation>The file %1 exists already. Replace it?</translation>
    </message>
    <message>
        <source>Ne ponechá soubor beze změny; pak zvolte jiný název.</source>
        <translation>No leaves the file as it is; then choose another name.</translation>
    </message>
    <message>
        <source>Nový soubor byl uložen pod názvem </source>
        <translation>The new file was saved under the name </translation>
    </message>
</context>
<context>
    <name>korvelin::window::TForm2</name>
    <message>
        <source>Jazyk oken; platí od příštího spuštění</source>
        <translation>The language of the windows; takes effect at the next start</translation>
    </message>
</context>
<context>
    <name>korvelin::window::TForm3</name>
    <message>
        <source>Průměr vrtáků</source>
        <translation>Drill diameters</translation>
    </message>
    <message>
        <source>Překresli</source>
        <translation>Redraw</translation>
    </message>
</context>
</TS>
