/*
 * Compiles aperture macros into small programs and runs them to draw shapes in copper units.
 * parseMacro turns each statement into either a variable assignment or a primitive whose arguments
 * are postfix expressions, so syntax errors surface before anything is drawn. drawMacro then
 * replays the statements in order against a table of variables, builds an outline for each
 * primitive and stacks the outlines in an Image, where clear shapes cut earlier dark ones.
 * Problems are raised as Fault, and both entry points add the macro's name and the statement's
 * line.
 */
#include "gerber/Macro.h"

#include "gerber/Fault.h"
#include "gerber/Geometry.h"
#include "gerber/Image.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>

namespace korvelin::gerber {

// Recursive descent over sum, product and factor, writing postfix steps: operands come first, then
// their operator. Blanks are not skipped, so parseMacro strips them beforehand.
class ExpressionParser {
public:
    explicit ExpressionParser(std::string_view text) : text_(text) {}

    // Call once per parser, since the result is moved out. Text left over after a complete sum,
    // such as the last bracket of "1)", is an error.
    Expression run()
    {
        sum(0);
        if (pos_ != text_.size() || out_.steps_.empty())
            fail();
        return std::move(out_);
    }

private:
    using Op = Expression::Op;

    [[noreturn]] void fail() const { throw Fault("bad expression \"" + std::string(text_) + "\""); }
    bool take(char c)
    {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Emitting each operator right after its right operand makes equal operators group from the
    // left: "5-2-1" becomes 5 2 - 1 -, which gives 2.
    void sum(int depth)
    {
        product(depth);
        for (;;) {
            if (take('+')) {
                product(depth);
                emit(Op::Add);
            } else if (take('-')) {
                product(depth);
                emit(Op::Subtract);
            } else {
                return;
            }
        }
    }
    void product(int depth)
    {
        factor(depth);
        for (;;) {
            if (take('x') || take('X')) {
                factor(depth);
                emit(Op::Multiply);
            } else if (take('/')) {
                factor(depth);
                emit(Op::Divide);
            } else {
                return;
            }
        }
    }
    // A sign binds tighter than a product: "-2x3" negates 2 first. Only signs and brackets deepen
    // the recursion, so the depth limit keeps a long run of "(" or "-" from exhausting the call
    // stack.
    void factor(int depth)
    {
        if (depth > MaxExpressionDepth)
            fail();
        if (take('-')) {
            factor(depth + 1);
            emit(Op::Negate);
        } else if (take('+')) {
            factor(depth + 1);
        } else if (take('(')) {
            sum(depth + 1);
            if (!take(')'))
                fail();
        } else if (take('$')) {
            int n = 0;
            const auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + text_.size(), n);
            // from_chars also reads a minus sign, so "$-1" parses and has to be turned down by the
            // range test.
            if (ec != std::errc() || n < 1 || n > MaxMacroVariable)
                fail();
            pos_ = static_cast<std::size_t>(end - text_.data());
            out_.steps_.push_back({Op::Variable, 0, n});
            out_.highest_ = std::max(out_.highest_, n);
        } else {
            number();
        }
    }
    void number()
    {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
            ++pos_;
        double v = 0;
        const auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, v);
        // The three tests catch a missing operand, an unreadable number and leftovers: "1.2.3" is
        // scanned whole but converts only up to "1.2".
        if (start == pos_ || ec != std::errc() || end != text_.data() + pos_)
            fail();
        out_.steps_.push_back({Op::Number, v, 0});
    }
    void emit(Op op) { out_.steps_.push_back({op, 0, 0}); }

    std::string_view text_;
    std::size_t pos_ = 0;
    Expression out_;
};

Expression Expression::parse(std::string_view text)
{
    return ExpressionParser(text).run();
}

// Runs the steps on a stack; the parser's order guarantees that each operator finds its operands
// there. A variable beyond the table reads as 0. Division by zero is not stopped here: drawMacro
// refuses a result that is not finite.
double Expression::evaluate(const std::vector<double>& variables) const
{
    std::vector<double> stack;
    stack.reserve(8);
    for (const Step& s : steps_) {
        switch (s.op) {
        case Op::Number:
            stack.push_back(s.value);
            break;
        case Op::Variable:
            stack.push_back(static_cast<std::size_t>(s.variable) <= variables.size() ? variables[s.variable - 1] : 0.0);
            break;
        case Op::Negate:
            stack.back() = -stack.back();
            break;
        default: {
            // The right operand was pushed last, so it comes off first; the result then overwrites
            // the left one in place.
            const double r = stack.back();
            stack.pop_back();
            double& l = stack.back();
            l = s.op == Op::Add ? l + r : s.op == Op::Subtract ? l - r : s.op == Op::Multiply ? l * r : l / r;
        }
        }
    }
    return stack.back();
}

namespace {

std::string stripped(const std::string& text)
{
    std::string out;
    for (const char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

// Needs the text before blanks are stripped: "0 5 mm pad" is a comment, but stripped it would
// begin "05" and look like a primitive code. "0,1" is not a comment and fails later as an unknown
// primitive.
bool isComment(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    // Blank statements are skipped as comments, so parseMacro can read the first character of what
    // remains.
    if (i >= text.size())
        return true;
    if (text[i] != '0')
        return false;
    return i + 1 >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == ',');
}

// Empty parts are kept, so "1,,2" gives three parts and the empty one is refused by the expression
// parser instead of shifting the later values.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Values each primitive needs, its rotation (if any) being the one optional value after them.
int requiredValues(int primitive, const std::vector<double>& v)
{
    switch (primitive) {
    case 1:
        return 3;
    case 2:
    case 20:
        return 5;
    case 21:
    case 22:
        return 4;
    case 4:
        // The count itself plus n + 1 points of two values: n = 4 needs 1 + 2 * 5 = 11. An
        // unusable count asks for just 1, which leaves primitiveShape to report it.
        return !v.empty() && v[0] >= 1 && v[0] <= MaxRegionPoints ? 1 + 2 * (static_cast<int>(v[0]) + 1) : 1;
    case 5:
        return 4;
    case 6:
        return 8;
    case 7:
        return 5;
    default:
        // Negative marks an unknown code, which parseMacro relies on.
        return -1;
    }
}

Path line(Point a, Point b, double width)
{
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (!(width > 0) || !(len > 0))
        return {};
    // Half the width along the normal. From (0,0) to (10,0) with width 4 the offset is (0,2), so
    // the corners lie at y = 2 and y = -2 and the ends are flat.
    const double nx = -(b.y - a.y) / len * width / 2, ny = (b.x - a.x) / len * width / 2;
    Path p{toInt({a.x + nx, a.y + ny}), toInt({a.x - nx, a.y - ny}), toInt({b.x - nx, b.y - ny}),
           toInt({b.x + nx, b.y + ny})};
    makePositive(p);
    return p;
}

// Takes radii, not diameters. The hole is reversed so that its winding cancels the outer circle's
// under the non-zero rule; without an inner circle the result is a full disc.
Paths ring(Point c, double outer, double inner)
{
    Paths out{circle(c, outer)};
    Path hole = circle(c, inner);
    if (out[0].empty())
        return {};
    if (!hole.empty()) {
        std::reverse(hole.begin(), hole.end());
        out.push_back(hole);
    }
    return out;
}

Paths cut(const Paths& from, const Paths& away)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(from, ClipperLib::ptSubject, true);
    clipper.AddPaths(away, ClipperLib::ptClip, true);
    Paths out;
    clipper.Execute(ClipperLib::ctDifference, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    return out;
}

// One primitive, unrotated, in copper units; v holds its values after the exposure where it has one.
Paths primitiveShape(int primitive, const std::vector<double>& v, double k)
{
    switch (primitive) {
    case 1:
        return {circle({v[1] * k, v[2] * k}, v[0] * k / 2)};
    case 2:
    case 20:
        return {line({v[1] * k, v[2] * k}, {v[3] * k, v[4] * k}, v[0] * k)};
    case 21:
        return {rectangle({v[2] * k, v[3] * k}, v[0] * k, v[1] * k)};
    case 22:
        // The position given is the lower left corner, while rectangle() takes the centre: 4 by 2
        // at (1,1) is centred on (3,2).
        return {rectangle({(v[2] + v[0] / 2) * k, (v[3] + v[1] / 2) * k}, v[0] * k, v[1] * k)};
    case 4: {
        if (!(v[0] >= 1 && v[0] <= MaxRegionPoints))
            throw Fault("an outline primitive has " + std::to_string(v[0]) + " points");
        const int n = static_cast<int>(v[0]);
        std::vector<Point> pts;
        // Inclusive bound: n + 1 points are read, matching the count in requiredValues.
        for (int i = 0; i <= n; ++i)
            pts.push_back({v[1 + 2 * i] * k, v[2 + 2 * i] * k});
        Path p = toPath(pts);
        makePositive(p);
        return {p};
    }
    case 5: {
        const int n = static_cast<int>(v[0]);
        if (n < 3 || n > 1000)
            throw Fault("a polygon primitive has " + std::to_string(n) + " vertices (3 to 1000 can be drawn)");
        std::vector<Point> pts;
        for (int i = 0; i < n; ++i) {
            // The first vertex lies to the right of the centre and the rest follow
            // counter-clockwise, as a Run expects; v[3] is the diameter of the circle through
            // them.
            const double a = 2 * std::numbers::pi * i / n;
            pts.push_back({(v[1] + v[3] / 2 * std::cos(a)) * k, (v[2] + v[3] / 2 * std::sin(a)) * k});
        }
        return {toPath(pts)};
    }
    case 6: {
        const Point c{v[0] * k, v[1] * k};
        const double thick = v[3] * k, gap = v[4] * k;
        // The cap also ends the loop when thickness and gap are both zero and the diameter never
        // shrinks.
        const int rings = static_cast<int>(std::clamp(v[5], 0.0, 1000.0));
        Paths all;
        double d = v[2] * k;
        // Each ring's diameter drops by twice the thickness plus gap: 10 with thickness 1 and gap
        // 1 gives 10, 6 and 2, then -2 stops it.
        for (int i = 0; i < rings && d > 0; ++i, d -= 2 * (thick + gap))
            for (Path& p : ring(c, d / 2, d / 2 - thick))
                all.push_back(std::move(p));
        all.push_back(rectangle(c, v[7] * k, v[6] * k));
        all.push_back(rectangle(c, v[6] * k, v[7] * k));
        return uniteShapes(all);
    }
    case 7: {
        const Point c{v[0] * k, v[1] * k};
        const double outer = v[2] * k, gap = v[4] * k;
        // The two crossing slots reach slightly past the outer diameter, so they cut right through
        // the rim and leave separate arcs.
        return cut(ring(c, outer / 2, v[3] * k / 2),
                   {rectangle(c, outer * 1.01 + 2, gap), rectangle(c, gap, outer * 1.01 + 2)});
    }
    default:
        return {};
    }
}

}  // namespace

// lines runs parallel to statements and gives the line of each. Whether a primitive has enough
// values is left to drawMacro, because an outline's count may depend on variables.
Macro parseMacro(const std::string& name, const std::vector<std::string>& statements, const std::vector<int>& lines)
{
    Macro macro{name, {}};
    for (std::size_t i = 0; i < statements.size(); ++i) {
        if (isComment(statements[i]))
            continue;
        if (macro.statements.size() >= MaxMacroStatements)
            throw Fault("Macro " + name + " has more than " + std::to_string(MaxMacroStatements) + " statements",
                        lines[i]);
        const std::string text = stripped(statements[i]);
        MacroStatement st;
        st.line = lines[i];
        try {
            if (text[0] == '$') {
                const std::size_t eq = text.find('=');
                if (eq == std::string::npos)
                    throw Fault("bad expression \"" + text + "\"");
                int n = 0;
                const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + eq, n);
                // The number must end exactly at the equals sign, so "$1a=2" is refused.
                if (ec != std::errc() || end != text.data() + eq || n < 1 || n > MaxMacroVariable)
                    throw Fault("bad variable \"" + text.substr(0, eq) + "\"");
                st.variable = n;
                st.args.push_back(Expression::parse(std::string_view(text).substr(eq + 1)));
            } else {
                const std::vector<std::string> parts = split(text, ',');
                const auto [end, ec] =
                    std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), st.primitive);
                if (ec != std::errc() || end != parts[0].data() + parts[0].size() ||
                    requiredValues(st.primitive, {}) < 0)
                    throw Fault("unknown primitive \"" + parts[0] + "\"");
                for (std::size_t p = 1; p < parts.size(); ++p)
                    st.args.push_back(Expression::parse(parts[p]));
            }
        } catch (const Fault& f) {
            throw Fault("Macro " + name + ": " + f.what(), lines[i]);
        }
        macro.statements.push_back(std::move(st));
    }
    return macro;
}

// Works on a copy of the parameters, so assignments stay within this one drawing. pointLimit
// applies to this call's own budget.
Paths drawMacro(const Macro& macro, const std::vector<double>& parameters, double unitsPerFileUnit,
                std::size_t pointLimit)
{
    std::vector<double> vars = parameters;
    PointBudget budget(pointLimit);
    Image image(budget, true);
    for (const MacroStatement& st : macro.statements) {
        const auto fault = [&](const std::string& what) { return Fault("Macro " + macro.name + ": " + what, st.line); };
        std::vector<double> v;
        // Values are computed with the variables as they stand now, so an assignment affects only
        // the statements after it.
        for (const Expression& e : st.args) {
            v.push_back(e.evaluate(vars));
            if (!std::isfinite(v.back()))
                throw fault("a value is not a number (division by zero?)");
        }
        // Primitive 0 marks an assignment. Skipped variables are filled with zeros: with one
        // parameter, "$3=5" leaves $2 at 0.
        if (st.primitive == 0) {
            if (vars.size() < static_cast<std::size_t>(st.variable))
                vars.resize(st.variable, 0.0);
            vars[st.variable - 1] = v[0];
            continue;
        }
        // Primitives 6 and 7 carry no exposure value and are drawn dark; for the others it is
        // split off, so that values starts at the same place for requiredValues and
        // primitiveShape.
        const bool exposed = st.primitive != 6 && st.primitive != 7;
        const std::vector<double> values(v.begin() + (exposed && !v.empty() ? 1 : 0), v.end());
        const int needed = requiredValues(st.primitive, values);
        if (static_cast<int>(values.size()) < needed || (exposed && v.empty()))
            throw fault("primitive " + std::to_string(st.primitive) + " needs " + std::to_string(needed + exposed) +
                        " values, has " + std::to_string(v.size()));
        const bool on = !exposed || v[0] != 0;
        // One value beyond the required ones is the rotation: a circle given 1,D,X,Y,R has four
        // values after the exposure, needs three, and takes R from values[3].
        const double rotation = static_cast<int>(values.size()) > needed ? values[needed] : 0.0;
        try {
            Paths shape = primitiveShape(st.primitive, values, unitsPerFileUnit);
            // No centre is passed, so the shape turns about the macro's origin, not its own
            // middle.
            if (rotation != 0)
                shape = transformed(shape, Affine::rotation(rotation));
            // Kept inside the try because running out of points also throws a Fault, which then
            // gets this statement's line.
            image.add(on, std::move(shape));
        } catch (const Fault& f) {
            throw fault(f.what());
        }
    }
    return image.flatten();
}

}  // namespace korvelin::gerber
