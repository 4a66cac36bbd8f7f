// What the setting boxes, radio buttons and check boxes of the window hold at the moment a
// command runs. The window copies its controls into this; the batch command fills it from its
// options.
#pragma once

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
    bool CheckBox4 = false;     // older Eagle: drill coordinates in 1/10000 inch
    bool FullHpgl = false;      // read full HPGL (arcs, circles, fills, ...) instead of ending the interpretation there
};

// Which mask layers are switched on.
struct LayerSwitches {
    bool CheckBox1 = false;  // drill layer, Image4
    bool CheckBox2 = false;  // HPGL mask layer, Image2
    bool CheckBox3 = false;  // bitmap mask layer, Image5
};

}  // namespace korvelin
