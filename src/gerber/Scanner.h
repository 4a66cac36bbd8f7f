// Splits a Gerber file into its commands: data blocks ending in '*' and %...% extended commands
// (one or more '*'-ended blocks), each with the line it starts on. Line breaks are not part of
// the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvelin::gerber {

struct Block {
    std::string text;
    int line = 0;
};

struct Command {
    bool extended = false;
    std::vector<Block> blocks;  // a data command has exactly one
    int line = 0;
};

class Scanner {
public:
    explicit Scanner(std::string_view bytes) : bytes_(bytes) {}

    // The next command; false at the end of the file. Throws GerberError for a file that ends
    // inside a command.
    bool next(Command& out);

private:
    void skipSpace();

    std::string_view bytes_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace korvelin::gerber
