// Aperture macros (%AM): arithmetic on $n variables, and the primitives they are drawn with.
#pragma once

#include "gerber/Copper.h"
#include "gerber/Fault.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvelin::gerber {

// An arithmetic expression compiled to postfix: numbers, $n, + - x / and parentheses.
class Expression {
public:
    // Throws Fault naming the text when it is not a valid expression.
    static Expression parse(std::string_view text);
    double evaluate(const std::vector<double>& variables) const;  // $n beyond the list is 0
    int highestVariable() const { return highest_; }

private:
    enum class Op { Number, Variable, Add, Subtract, Multiply, Divide, Negate };
    struct Step {
        Op op;
        double value = 0;
        int variable = 0;
    };
    std::vector<Step> steps_;
    int highest_ = 0;
    friend class ExpressionParser;
};

struct MacroStatement {
    int line = 0;
    int primitive = 0;  // 0: the assignment $variable = args[0]
    int variable = 0;
    std::vector<Expression> args;
};

struct Macro {
    std::string name;
    std::vector<MacroStatement> statements;
};

// The statements of a %AM block after its name; `lines` gives each statement's line.
Macro parseMacro(const std::string& name, const std::vector<std::string>& statements, const std::vector<int>& lines);

// The macro drawn with these parameters (in file units, scaled by unitsPerFileUnit), about its
// origin: outlines counter-clockwise, holes clockwise.
ClipperLib::Paths drawMacro(const Macro& macro, const std::vector<double>& parameters, double unitsPerFileUnit,
                            std::size_t pointLimit = MaxLayerPoints);

}  // namespace korvelin::gerber
