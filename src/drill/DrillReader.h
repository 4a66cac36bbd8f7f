// The drill mask: reads an Excellon drill file as the board's CAD program writes it, adds a row to
// the tool table for every tool definition, and draws one filled hole per drilled position into
// the drill layer Image4, in the colour and size of the tool that drills it.
//
// Like the HPGL engine, the operations take no arguments: they work on the fields of WorkState
// and read the settings at the moment they run.
#pragma once

#include "drill/DrillCoordinates.h"
#include "drill/DrillFormat.h"
#include "drill/FormatInUse.h"
#include "drill/HoleCentre.h"
#include "platform/Convert.h"
#include "state/Settings.h"
#include "state/ToolTable.h"
#include "state/WorkState.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

class DrillReader {
public:
    DrillReader(WorkState& state, Images& images, const Settings& settings, ToolTable& tools)
        : s(state), img(images), settings_(settings), tools_(tools)
    {
    }

    // Reads the open DrillFile and draws the drill layer: a sizing pass and a drawing pass, or the
    // drawing pass alone, sized to Image1, when a source is loaded. Tool definitions are read
    // only while DrillLoaded is false; a redraw takes every diameter from the tool table as the
    // user left it. Throws Error (conversion, "Floating point division by zero", a tool without a
    // diameter, I/O); rows and holes made before the error stay.
    void Excellon();

    // Draws one hole at TargetX, TargetY (drill units, Y upwards) with HoleRadius, in the shape
    // the settings select, on DrawTarget's canvas.
    void Vrtej();

    // Gives tools 1 to 255 their colours from the colour cycle; tool 0 stays black.
    void fillToolColors();

    // Moves every hole by (dx, dy) layer pixels as the layer is drawn, so that holes the file
    // places beyond the layer can be brought onto it. Kept for every later drawing; 0, 0 draws
    // the holes where the file puts them. The hole centres stay where the file puts them.
    void setHoleShift(std::int64_t dx, std::int64_t dy)
    {
        holeShiftX_ = dx;
        holeShiftY_ = dy;
    }
    std::int64_t holeShiftX() const { return holeShiftX_; }
    std::int64_t holeShiftY() const { return holeShiftY_; }

    // The number of holes the last drawing pass drew.
    std::int64_t holesDrawn() const { return holesDrawn_; }
    // Of those, the holes that lie at least partly on the layer.
    std::int64_t holesOnLayer() const { return holesOnLayer_; }
    // Every hole of the last drawing pass, in file order, whether or not it reaches the layer.
    const std::vector<HoleCentre>& holeCentres() const { return holeCentres_; }

    // What the file of the last run declared, and so the unit it was read in (see unitCaption).
    // Every run reads the declarations again, so a redraw reads the file as its load did.
    const DrillFormat& format() const { return format_; }
    DrillUnit units() const { return format_.unit; }
    // The format the last run read the coordinates in, and what settled it.
    FormatInUse formatInUse() const { return korvelin::formatInUse(format_, olderVersionSwitch_); }

    // Takes what `kept`, a copy of this reader made earlier, had found: a cancelled command
    // puts the drill layer's findings back.
    void restoreFindings(const DrillReader& kept);

    // The longest text a line keeps.
    static constexpr std::size_t LineLimit = 20;

private:
    enum class Pass { Sizing, Drawing };

    WorkState& s;
    Images& img;
    const Settings& settings_;
    ToolTable& tools_;
    // The findings: every field below is put back by restoreFindings().
    std::int32_t previousY_ = 0;  // Y of the last coordinate line, in drill units
    std::int64_t holesDrawn_ = 0;
    std::int64_t holesOnLayer_ = 0;
    std::int64_t holeShiftX_ = 0;
    std::int64_t holeShiftY_ = 0;
    std::vector<HoleCentre> holeCentres_;
    long double cutDiameterMil_ = 0;  // the selected tool's diameter with the tolerance, or the own one
    DrillFormat format_;
    CoordinateForm form_;
    bool olderVersionSwitch_ = false;  // as the last run read it

    void runPass(Pass pass);
    void readLine();
    void toolLine();
    static void refuseOversizedTool(const std::string& rest, const ValResult& number);
    void selectTool();
    void unloadTool();
    long double penWidthUnits() const;
    void defineTool(const std::string& diameterText);
    void readFormat();
    void coordinateLine(Pass pass);
    bool holeReachesLayer() const;
    void recordHoleCentre();
    void readLegacyCoordinates(std::string rest);
    void readDeclaredCoordinates(std::string_view rest);
};

}  // namespace korvelin
