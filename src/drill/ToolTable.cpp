/*
 * Appends a tool row labelled with its definition's first three characters, "T01" for
 * "T01C0.0236".
 */
#include "drill/ToolTable.h"

namespace korvelin {

ToolRow& ToolTable::add(int row, int diameterMil, const std::string& definitionLine, Color color)
{
    rows_.push_back({row, std::to_string(diameterMil), definitionLine.substr(0, 3), color});
    return rows_.back();
}

}  // namespace korvelin
