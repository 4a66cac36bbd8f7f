// The texts of the status bar, in the window's language. One plotter unit is one pixel of the
// drawing and 0.025 mm on paper.
#pragma once

#include "app/window/Zoom.h"
#include "drill/DrillFormat.h"
#include "drill/FormatInUse.h"
#include "masks/Alignment.h"
#include "masks/LayerStack.h"
#include "plot/PlotStats.h"
#include "workflow/GerberSource.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace korvelin::window {

constexpr double MillimetresPerUnit = 0.025;

// A length in millimetres with two decimals and a decimal comma: "30,00".
QString millimetres(double units);

// The pointer on the drawing: "X 1200  Y 840 (30,00 × 21,00 mm)".
QString pointerText(int x, int y);
QString zoomText(Zoom zoom);
// The active layer's top-left corner on the drawing: "Vrstva 120, 45 px (3,00 × 1,13 mm)".
QString layerPlaceText(int left, int top);

struct DrillFileText {
    QString name;
    DrillUnit unit = DrillUnit::Inch;
    std::int64_t holes = 0;
    FormatInUse format;  // named beside the unit unless it is the usual one
};

// The format a drill file was read in and where it came from: "inch 2:4, ze souboru",
// "inch 2:4, 10x zapnuto", "mm, desetinná tečka, ze souboru".
QString drillFormatText(const FormatInUse& format);

struct LoadedFiles {
    QString source;
    QString gerber;  // what a Gerber source's paths are, after the source's name
    std::optional<DrillFileText> drill;
    QString hpglMask;
    QString bitmapMask;
};
// "Zdroj demo.plt | Vrtání demo.drl (mm, 48 otvorů) | Maska HPGL … | BMP …", the loaded ones.
QString filesText(const LoadedFiles& files);

// A Gerber source's paths: "Gerber: pero 0,30 mm, drah 1234, 12,34 m kresby, otvorů 56 (a.drl,
// b.drl), 3 místa užší než pero".
QString gerberText(const GerberFigures& figures, const QStringList& drillFiles);

// After a save: "Uloženo Newdemo.plt: 12 zvednutí pera, 34,50 mm".
QString savedText(const QString& fileName, long long liftsAdded, double liftedUnits);
// The saved output's plotting figures: "kresba 15,38 m, přejezdy 3,26 m, 626 zdvihů, asi 2 min 26 s".
QString plotStatsText(const plot::PlotStats& stats);

// What an alignment found: "Zarovnáno o 0, -8400 px: 1718 z 1720 otvorů na kresbě", after a
// drill load "Vrtání zarovnáno na kresbu o …"; "Zarovnání nenašlo lepší polohu: …" when the
// layer stays.
enum class AlignedBy { User, Load };
QString alignedText(const AlignmentResult& found, MaskLayer layer, AlignedBy by);
// Where the holes of a loaded drill file lie against the drawing, and the advice the status bar
// gives when most miss it: the file's digits may be read ten times off (the "10x" box), or its
// origin may not be the plot's (the alignment).
enum class DrillPlacement { OnDrawing, MostlyOutside, MostlyOffInk };
QString drillAdviceText(DrillPlacement placement, std::int64_t outside, std::int64_t holes);

// "Zarovnat" with neither the drill nor the HPGL mask layer active.
QString notAlignableText();

}  // namespace korvelin::window
