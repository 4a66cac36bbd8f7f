/*
 * Cuts the byte view into commands with one cursor that only moves forward. Each next() call skips
 * blanks, tells from the first byte whether the command is extended, then gathers characters into
 * blocks up to the closing mark. Both skipSpace() and next() count line feeds as they pass them,
 * which keeps the line numbers in blocks and errors right.
 */
#include "gerber/Scanner.h"

#include "gerber/GerberReader.h"

namespace korvelin::gerber {

namespace {

bool isSpace(char c)
{
    // A zero byte counts as blank, so zero padding after the last command is skipped and not read
    // as an unfinished command.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == '\0';
}

}  // namespace

void Scanner::skipSpace()
{
    while (pos_ < bytes_.size() && isSpace(bytes_[pos_])) {
        if (bytes_[pos_] == '\n')
            ++line_;
        ++pos_;
    }
}

bool Scanner::next(Command& out)
{
    skipSpace();
    if (pos_ >= bytes_.size())
        return false;
    out.blocks.clear();
    out.line = line_;
    out.extended = bytes_[pos_] == '%';
    if (out.extended)
        ++pos_;
    Block block;
    bool started = false;
    while (pos_ < bytes_.size()) {
        const char c = bytes_[pos_++];
        if (c == '\n')
            ++line_;
        // Dropped even inside a block, which joins a command broken over lines: "X10", a line
        // break and "Y20*" give "X10Y20".
        if (c == '\r' || c == '\n')
            continue;
        if (out.extended && c == '%') {
            if (started)
                out.blocks.push_back(std::move(block));  // a last block without '*'
            return true;
        }
        if (!started) {
            if (isSpace(c))
                continue;
            started = true;
            block.line = line_;
        }
        if (c == '*') {
            out.blocks.push_back(std::move(block));
            // A moved-from string has no specified content, so the next block must start from a
            // fresh one.
            block = {};
            started = false;
            if (!out.extended)
                return true;
            continue;
        }
        block.text += c;
    }
    if (out.extended)
        throw GerberError(out.line, "The file ends inside this %...% command (its closing % is missing)");
    // The end of the file after a last command without its '*': only an end of program is whole.
    if (block.text == "M02" || block.text == "M00") {
        out.blocks.push_back(std::move(block));
        return true;
    }
    throw GerberError(out.line, "The file ends inside a command (its closing * is missing)");
}

}  // namespace korvelin::gerber
