/*
 * Turns figures and states handed in by the caller into finished sentences for the user. Each
 * sentence is looked up under the "StatusText" translation context and its numbered places are
 * then filled in. Lengths in plotter units go through millimetres(), which takes its decimal sign
 * from the locale the translation names. Longer texts are put together from smaller ones: the file
 * list borrows the drill format's wording, and the Gerber summary the count of narrow places.
 * Nothing is kept between calls, so a text made before a change of language stays as it was until
 * it is built again.
 */
#include "app/window/StatusText.h"

#include <QCoreApplication>

#include <QLocale>
#include <QStringList>

namespace korvelin::window {

namespace {

// The numbers are written as the window's language writes them: "1,50" in Czech, "1.50" in
// English. The translation names its locale.
QLocale numberLocale()
{
    // translate() hands back its source text when no translation is found, so without a translator
    // the numbers come out in Czech form.
    return QLocale(QCoreApplication::translate("StatusText", "cs_CZ"));
}

}  // namespace

QString millimetres(double units)
{
    const QLocale locale = numberLocale();
    QString text = locale.toString(units * MillimetresPerUnit, 'f', 2);
    // No group separators: "1234,50", not "1 234,50".
    text.remove(locale.groupSeparator());
    return text;
}

QString pointerText(int x, int y)
{
    // Each single arg() fills the lowest numbered place left, so x and y take %1 and %2 and the
    // two lengths take %3 and %4. A translation may move the places about but must keep their
    // numbers.
    return QStringLiteral("X %1  Y %2 (%3 × %4 mm)").arg(x).arg(y).arg(millimetres(x), millimetres(y));
}

QString zoomText(Zoom zoom)
{
    // The space before the zoom is part of the translated text, so a translation has to end with
    // one too.
    return QCoreApplication::translate("StatusText", "Zvětšení ") + zoom.text();
}

QString layerPlaceText(int left, int top)
{
    return QCoreApplication::translate("StatusText", "Vrstva %1, %2 px (%3 × %4 mm)")
        .arg(left)
        .arg(top)
        .arg(millimetres(left), millimetres(top));
}

QString filesText(const LoadedFiles& files)
{
    // Only what is loaded adds a part, so join() leaves no stray separators, and with nothing
    // loaded the result is empty.
    QStringList parts;
    if (!files.source.isEmpty())
        parts << QCoreApplication::translate("StatusText", "Zdroj ") + files.source;
    if (!files.gerber.isEmpty())
        parts << files.gerber;
    // Presence decides here, not the hole count: a drill file with 0 holes is still listed.
    if (files.drill) {
        QString unit = files.drill->unit == DrillUnit::Millimetre ? QStringLiteral("mm") : QStringLiteral("inch");
        // The format text already begins with its unit, so it replaces the short unit instead of
        // following it.
        if (!files.drill->format.usual())
            unit = drillFormatText(files.drill->format);
        parts << QCoreApplication::translate("StatusText", "Vrtání %1 (%2, otvorů %3)")
                     .arg(files.drill->name, unit)
                     .arg(files.drill->holes);
    }
    if (!files.hpglMask.isEmpty())
        parts << QCoreApplication::translate("StatusText", "Maska HPGL ") + files.hpglMask;
    if (!files.bitmapMask.isEmpty())
        parts << QStringLiteral("BMP ") + files.bitmapMask;
    return parts.join(QStringLiteral(" | "));
}

QString drillFormatText(const FormatInUse& format)
{
    const QString unit = format.unit == DrillUnit::Millimetre ? QStringLiteral("mm") : QStringLiteral("inch");
    // With decimal points in the file the digit counts are not shown, so this case returns before
    // they are written.
    if (format.decimalPoints)
        return unit + QCoreApplication::translate("StatusText", ", desetinná tečka, ze souboru");
    const QString digits = QStringLiteral("%1 %2:%3").arg(unit).arg(format.integerDigits).arg(format.decimalDigits);
    switch (format.from) {
    case DigitsFrom::File:
        return digits + QCoreApplication::translate("StatusText", ", ze souboru");
    case DigitsFrom::OlderVersionSwitch:
        return digits + (format.olderVersionSwitch ? QCoreApplication::translate("StatusText", ", 10x zapnuto")
                                                   : QCoreApplication::translate("StatusText", ", 10x vypnuto"));
    case DigitsFrom::UnitDefault:
        break;
    }
    return digits + QCoreApplication::translate("StatusText", ", obvyklé pro mm");
}

// Czech counts: 1 místo, 2–4 místa, 5 and more míst.
QString placesText(int count)
{
    // The adjective changes with the count as well as the noun, so each form is a whole text of
    // its own. The full count decides, not its last digit: 3 takes the second form, 23 the last.
    if (count == 1)
        return QCoreApplication::translate("StatusText", "1 místo užší než pero");
    if (count >= 2 && count <= 4)
        return QCoreApplication::translate("StatusText", "%1 místa užší než pero").arg(count);
    return QCoreApplication::translate("StatusText", "%1 míst užších než pero").arg(count);
}

QString gerberText(const GerberFigures& figures, const QStringList& drillFiles)
{
    const QLocale locale = numberLocale();
    QString text = QCoreApplication::translate("StatusText", "Gerber: pero %1 mm, drah %2, %3 m kresby")
                       .arg(locale.toString(figures.penWidthMm, 'f', 2))
                       .arg(figures.plot.paths)
                       .arg(locale.toString(figures.plot.penDownMm / 1000, 'f', 2));
    if (!drillFiles.isEmpty())
        text += QCoreApplication::translate("StatusText", ", otvorů %1 (%2)")
                    .arg(figures.holes)
                    .arg(drillFiles.join(QStringLiteral(", ")));
    // A count of 0 adds nothing to the text.
    if (figures.narrowPlaces > 0)
        text += QStringLiteral(", ") + placesText(figures.narrowPlaces);
    return text;
}

QString savedText(const QString& fileName, long long liftsAdded, double liftedUnits)
{
    // The lifted length comes in plotter units: 1380 of them are shown as 34,50 mm.
    return QCoreApplication::translate("StatusText", "Uloženo %1: zvednutí pera %2, %3 mm")
        .arg(fileName)
        .arg(liftsAdded)
        .arg(millimetres(liftedUnits));
}

QString plotStatsText(const plot::PlotStats& stats)
{
    const QLocale czech(QLocale::Czech);
    // Both distances come in millimetres and are shown in metres: 15380 becomes 15,38.
    return QCoreApplication::translate("StatusText", "kresba %1 m, přejezdy %2 m, %3 zdvihů, asi %4")
        .arg(czech.toString(stats.penDownMm / 1000, 'f', 2))
        .arg(czech.toString(stats.penUpMm / 1000, 'f', 2))
        .arg(stats.lifts)
        .arg(QString::fromStdString(plot::describeDuration(stats.seconds)));
}

QString alignedText(const AlignmentResult& found, MaskLayer layer, AlignedBy by)
{
    const QString what = layer == MaskLayer::Drill ? QCoreApplication::translate("StatusText", "otvorů")
                                                   : QCoreApplication::translate("StatusText", "bodů masky");
    // When the layer stays put there is no shift to report, and who started the alignment makes no
    // difference to the text.
    if (!found.moved())
        return QCoreApplication::translate("StatusText", "Zarovnání nenašlo lepší polohu: %1 z %2 %3 na kresbě")
            .arg(found.onInk)
            .arg(found.total)
            .arg(what);
    const QString start = by == AlignedBy::Load
                              ? QCoreApplication::translate("StatusText", "Vrtání zarovnáno na kresbu o")
                              : QCoreApplication::translate("StatusText", "Zarovnáno o");
    return QCoreApplication::translate("StatusText", "%1 %2, %3 px: %4 z %5 %6 na kresbě")
        .arg(start)
        .arg(found.dx)
        .arg(found.dy)
        .arg(found.onInk)
        .arg(found.total)
        .arg(what);
}

QString drillAdviceText(DrillPlacement placement, std::int64_t outside, std::int64_t holes)
{
    // Starts with its own colon, so it is joined straight onto the end of either finding.
    const QString tryThis = QCoreApplication::translate("StatusText", ": zkuste přepínač 10x nebo Zarovnat (Ctrl+L).");
    // The caller has already judged the placement; the counts are not checked against it and
    // appear only in the text for holes outside the drawing.
    switch (placement) {
    case DrillPlacement::MostlyOutside:
        return QCoreApplication::translate("StatusText", "Většina otvorů leží mimo výkres (%1 z %2)")
                   .arg(outside)
                   .arg(holes) +
               tryThis;
    case DrillPlacement::MostlyOffInk:
        return QCoreApplication::translate("StatusText", "Většina otvorů neleží na kresbě") + tryThis;
    case DrillPlacement::OnDrawing:
        break;
    }
    // Holes that lie on the drawing need no advice, which the caller sees as an empty text.
    return {};
}

QString notAlignableText()
{
    return QCoreApplication::translate("StatusText", "Zarovnat lze vrstvu vrtání nebo masky HPGL.");
}

}  // namespace korvelin::window
