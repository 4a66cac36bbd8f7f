// Cuts the bytes of a plot into HPGL commands the way plotters do, for the full HPGL mode: a
// command ends at its ";", at the mnemonic that follows its parameters straight away
// ("AA 5944,4565,180,5PU;") or at an escape sequence. Labels run to their terminator (ETX, or
// the one DT sets) and encoded polylines to their ";", bytes of any value included. Device-control
// escapes ("ESC.I81;;17:"), PCL escapes ("ESC&l1O", "ESC%0B") and the PCL bytes between a switch
// to PCL ("ESC%0A") and the switch back ("ESC%1B") are passed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace korvelin {

class HpglTokenizer {
public:
    struct Command {
        // The mnemonic and its parameters. Outside labels and encoded polylines the control
        // characters are left out; the ";" is not kept.
        std::string text;
        bool cut = false;         // longer than the limit: the text lost its end
        std::int64_t offset = 0;  // the byte offset of the mnemonic's first letter
        bool endOfFile = false;   // the text the end of the file left after the last command
    };

    explicit HpglTokenizer(std::size_t textLimit) : limit_(textLimit) {}

    // Reads the byte at `offset`; the commands it completes are then ready for next().
    void feed(std::uint8_t byte, std::int64_t offset);
    // The end of the file: completes the command it cuts short.
    void finish();
    // The next completed command, in file order; false when none is ready.
    bool next(Command& command);

    static constexpr std::uint8_t Etx = 3;
    static constexpr std::uint8_t Esc = 27;

private:
    enum class State {
        Between,        // before a command
        Mnemonic,       // after its first letter
        Parameters,     // after its mnemonic, up to ";", a letter or an escape
        Quoted,         // inside "..." of a parameter (CO, BP)
        Label,          // LB text up to the terminator
        Terminator,     // the character after DT
        Symbol,         // the character after SM
        Encoded,        // PE up to ";"
        Escape,         // after ESC
        DeviceControl,  // after "ESC ."
        DeviceParameters,
        PclSwitch,  // after "ESC %": a number and A, B or X
        PclGroup,   // after ESC and a parameterised character
        PclValues,
        PclData,  // the binary data a PCL escape announces
        PclText,  // the bytes of a PCL page, between "ESC%...A" and "ESC%...B"
        JobLine,  // a "@PJL" line after a universal exit
    };

    void between(std::uint8_t byte, std::int64_t offset);
    void startCommand(std::uint8_t byte, std::int64_t offset);
    void afterMnemonic();
    void parameter(std::uint8_t byte, std::int64_t offset);
    void escape(std::uint8_t byte, std::int64_t offset);
    void pclValue(std::uint8_t byte);
    void keep(std::uint8_t byte);
    void complete();
    // Back to where the bytes after an escape sequence belong: HPGL or a PCL page.
    void resume() { state_ = pcl_ ? State::PclText : State::Between; }

    std::size_t limit_;
    State state_ = State::Between;
    Command current_;
    std::deque<Command> ready_;
    bool open_ = false;      // a command is being read
    bool leftOver_ = false;  // bytes since the last command ended
    std::uint8_t terminator_ = Etx;
    bool pcl_ = false;        // inside a PCL page
    bool afterExit_ = false;  // a universal exit came last: "@PJL" lines may follow
    std::string number_;      // the value of a PCL escape being read
    std::uint8_t pclGroup_ = 0;
    std::int64_t dataLeft_ = 0;
};

}  // namespace korvelin
