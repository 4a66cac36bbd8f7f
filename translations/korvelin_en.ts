<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="cs_CZ">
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
