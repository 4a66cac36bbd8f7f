// The rows of the drill diameter window, kept without the window: one row per tool definition
// read, with the diameter text the user may edit, the tool's label and its swatch colour. Rows are
// only ever added, and never move, so the tool tables of the work state can point at them; the
// window mirrors them as widgets and copies edited texts back into editText before each redraw.
#pragma once

#include "platform/Color.h"

#include <cstddef>
#include <deque>
#include <string>

namespace korvelin {

class ToolTable {
public:
    struct Row {
        int row = 0;           // 1 for the first definition of a load
        std::string editText;  // the diameter in mil, as the edit box shows it
        std::string label;     // the tool's name: the definition line up to its "C"
        Color color = Black;   // the swatch
    };

    // Adds the row for a definition read at row `row`; the reference stays valid for the table's
    // life.
    Row& add(int row, int diameterMil, const std::string& definitionLine, Color color);

    const std::deque<Row>& rows() const { return rows_; }
    std::deque<Row>& rows() { return rows_; }
    std::size_t size() const { return rows_.size(); }

private:
    std::deque<Row> rows_;
};

}  // namespace korvelin
