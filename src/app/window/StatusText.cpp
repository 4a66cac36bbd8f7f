#include "app/window/StatusText.h"

#include <QLocale>
#include <QStringList>

namespace korvelin::window {

QString millimetres(double units)
{
    static const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    QString text = czech.toString(units * MillimetresPerUnit, 'f', 2);
    // No group separators: "1234,50", not "1 234,50".
    text.remove(czech.groupSeparator());
    return text;
}

QString pointerText(int x, int y)
{
    return QStringLiteral("X %1  Y %2 (%3 × %4 mm)").arg(x).arg(y).arg(millimetres(x), millimetres(y));
}

QString zoomText(Zoom zoom)
{
    return QStringLiteral("Zvětšení ") + zoom.text();
}

QString layerPlaceText(int left, int top)
{
    return QStringLiteral("Vrstva %1, %2 px (%3 × %4 mm)").arg(left).arg(top).arg(millimetres(left), millimetres(top));
}

QString filesText(const LoadedFiles& files)
{
    QStringList parts;
    if (!files.source.isEmpty())
        parts << QStringLiteral("Zdroj ") + files.source;
    if (!files.gerber.isEmpty())
        parts << files.gerber;
    if (files.drill) {
        QString unit = files.drill->unit == DrillUnit::Millimetre ? QStringLiteral("mm") : QStringLiteral("inch");
        if (!files.drill->format.usual())
            unit = drillFormatText(files.drill->format);
        parts << QStringLiteral("Vrtání %1 (%2, otvorů %3)").arg(files.drill->name, unit).arg(files.drill->holes);
    }
    if (!files.hpglMask.isEmpty())
        parts << QStringLiteral("Maska HPGL ") + files.hpglMask;
    if (!files.bitmapMask.isEmpty())
        parts << QStringLiteral("BMP ") + files.bitmapMask;
    return parts.join(QStringLiteral(" | "));
}

QString drillFormatText(const FormatInUse& format)
{
    const QString unit = format.unit == DrillUnit::Millimetre ? QStringLiteral("mm") : QStringLiteral("inch");
    if (format.decimalPoints)
        return unit + QStringLiteral(", desetinná tečka, ze souboru");
    const QString digits = QStringLiteral("%1 %2:%3").arg(unit).arg(format.integerDigits).arg(format.decimalDigits);
    switch (format.from) {
    case DigitsFrom::File:
        return digits + QStringLiteral(", ze souboru");
    case DigitsFrom::OlderVersionSwitch:
        return digits + (format.olderVersionSwitch ? QStringLiteral(", 10x zapnuto") : QStringLiteral(", 10x vypnuto"));
    case DigitsFrom::UnitDefault:
        break;
    }
    return digits + QStringLiteral(", obvyklé pro mm");
}

// Czech counts: 1 místo, 2–4 místa, 5 and more míst.
QString placesText(int count)
{
    if (count == 1)
        return QStringLiteral("1 místo užší než pero");
    if (count >= 2 && count <= 4)
        return QStringLiteral("%1 místa užší než pero").arg(count);
    return QStringLiteral("%1 míst užších než pero").arg(count);
}

QString gerberText(const GerberFigures& figures, const QStringList& drillFiles)
{
    static const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    QString text = QStringLiteral("Gerber: pero %1 mm, drah %2, %3 m kresby")
                       .arg(czech.toString(figures.penWidthMm, 'f', 2))
                       .arg(figures.plot.paths)
                       .arg(czech.toString(figures.plot.penDownMm / 1000, 'f', 2));
    if (!drillFiles.isEmpty())
        text += QStringLiteral(", otvorů %1 (%2)").arg(figures.holes).arg(drillFiles.join(QStringLiteral(", ")));
    if (figures.narrowPlaces > 0)
        text += QStringLiteral(", ") + placesText(figures.narrowPlaces);
    return text;
}

QString savedText(const QString& fileName, long long liftsAdded, double liftedUnits)
{
    return QStringLiteral("Uloženo %1: zvednutí pera %2, %3 mm")
        .arg(fileName)
        .arg(liftsAdded)
        .arg(millimetres(liftedUnits));
}

QString alignedText(const AlignmentResult& found, MaskLayer layer, AlignedBy by)
{
    const QString what = layer == MaskLayer::Drill ? QStringLiteral("otvorů") : QStringLiteral("bodů masky");
    if (!found.moved())
        return QStringLiteral("Zarovnání nenašlo lepší polohu: %1 z %2 %3 na kresbě")
            .arg(found.onInk)
            .arg(found.total)
            .arg(what);
    const QString start =
        by == AlignedBy::Load ? QStringLiteral("Vrtání zarovnáno na kresbu o") : QStringLiteral("Zarovnáno o");
    return QStringLiteral("%1 %2, %3 px: %4 z %5 %6 na kresbě")
        .arg(start)
        .arg(found.dx)
        .arg(found.dy)
        .arg(found.onInk)
        .arg(found.total)
        .arg(what);
}

QString drillAdviceText(DrillPlacement placement, std::int64_t outside, std::int64_t holes)
{
    const QString tryThis = QStringLiteral(": zkuste přepínač 10x nebo Zarovnat (Ctrl+L).");
    switch (placement) {
    case DrillPlacement::MostlyOutside:
        return QStringLiteral("Většina otvorů leží mimo výkres (%1 z %2)").arg(outside).arg(holes) + tryThis;
    case DrillPlacement::MostlyOffInk:
        return QStringLiteral("Většina otvorů neleží na kresbě") + tryThis;
    case DrillPlacement::OnDrawing:
        break;
    }
    return {};
}

QString notAlignableText()
{
    return QStringLiteral("Zarovnat lze vrstvu vrtání nebo masky HPGL.");
}

}  // namespace korvelin::window
