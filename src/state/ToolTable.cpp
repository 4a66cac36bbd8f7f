#include "state/ToolTable.h"

namespace korvelin {

ToolTable::Row& ToolTable::add(int row, int diameterMil, const std::string& definitionLine, Color color)
{
    // The label is the tool's name, the line up to its "C": "T01" for T01C0.0236, "T1" for T1C0.508.
    rows_.push_back({row, std::to_string(diameterMil), definitionLine.substr(0, definitionLine.find('C', 1)), color});
    return rows_.back();
}

}  // namespace korvelin
