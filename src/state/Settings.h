// What the setting boxes, radio buttons and check boxes of the window hold at the moment a
// command runs. The window copies its controls into this; the batch command fills it from its
// options.
#pragma once

#include "platform/Convert.h"
#include "platform/Errors.h"

#include <cstdint>
#include <string>

namespace korvelin {

enum class HoleShape { Circle, Square, Octagon, Diamond };

struct Settings {
    std::string Edit1 = "100";  // mask scale in percent
    std::string Edit2 = "0";    // HPGL mask line width in pixels
    std::string Edit3 = "0";    // tolerance in mil added to every tool diameter
    std::string Edit4 = "32";   // own diameter in mil
    bool RadioButton2 = false;  // "Vlastní průměr": every hole gets the own diameter
    HoleShape Shape = HoleShape::Circle;
    bool CheckBox4 = false;  // older Eagle: drill coordinates in 1/10000 inch
    bool FullHpgl = false;   // read full HPGL (arcs, circles, fills, ...) instead of ending the interpretation there
    // The plotter pen's width in mm. Drill holes are drawn larger by it, so that the ink laid
    // around a lift point stops at the hole's edge. 0 draws holes as the drill settings say.
    double PenWidthMm = 0;
};

// The captions the window shows beside its setting boxes: a failure caused by a box's text names
// the box by what the user sees.
namespace box {
inline const char* const Scale = "Měřítko";               // Edit1
inline const char* const LineWidth = "Tl.čáry";           // Edit2
inline const char* const Tolerance = "+/-Tolerance";      // Edit3
inline const char* const OwnDiameter = "Vlastní průměr";  // Edit4
}  // namespace box

// The integer of the setting box captioned `caption`; ConvertError naming the box otherwise.
inline std::int32_t boxInt(const std::string& text, const char* caption)
{
    return withSubject(ErrorSubject::Kind::Box, caption, [&] { return strToInt(text); });
}

// Which mask layers are switched on.
struct LayerSwitches {
    bool CheckBox1 = false;  // drill layer, Image4
    bool CheckBox2 = false;  // HPGL mask layer, Image2
    bool CheckBox3 = false;  // bitmap mask layer, Image5
};

}  // namespace korvelin
