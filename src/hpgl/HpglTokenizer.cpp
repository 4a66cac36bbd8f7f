/*
 * Runs a state machine, fed one byte at a time, that cuts a plot into commands and passes over
 * what is not HPGL. feed sends each byte to the rule of the current state; text gathers in
 * current_ until complete moves it to ready_, from which next hands commands out in file order.
 * Escapes and job lines yield no command: when one ends, resume chooses by pcl_ between reading
 * HPGL and skipping a PCL page. The bytes must come in file order, with finish after the last one,
 * or a command cut short there is lost.
 */
#include "hpgl/HpglTokenizer.h"

#include <cctype>
#include <string_view>

namespace korvelin {

namespace {

// Plain ASCII ranges, independent of the locale: a byte of 128 or more is never a letter and so
// cannot begin a mnemonic.
bool isLetter(std::uint8_t b)
{
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

bool isDigit(std::uint8_t b)
{
    return b >= '0' && b <= '9';
}

// Device-control escapes that take parameters up to a ":"; the others end at their letter.
bool takesParameters(std::uint8_t letter)
{
    return std::string_view("@HIMNPQST").find(char(letter)) != std::string_view::npos;
}

std::string upperMnemonic(const std::string& text)
{
    std::string m = text.substr(0, 2);
    for (char& c : m)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return m;
}

// The longest PCL value kept: enough for any count of data bytes a file may announce.
constexpr std::size_t PclValueLimit = 12;
// The longest part of a job line read for its language.
constexpr std::size_t JobLineLimit = 200;

}  // namespace

void HpglTokenizer::feed(std::uint8_t byte, std::int64_t offset)
{
    // Outside a command even a line break counts as left over, so "PU;" and a newline make finish
    // report an end-of-file command, while "PU;" alone does not.
    if (!open_)
        leftOver_ = true;
    switch (state_) {
    case State::Between:
        between(byte, offset);
        break;
    case State::Mnemonic:
        if (isLetter(byte)) {
            keep(byte);
            afterMnemonic();
        } else if (byte >= 32 || byte == Esc) {
            // A one-letter command: parameter judges this byte, so "P;" completes as "P". Other
            // control characters are skipped, so a line break may stand between the two letters.
            state_ = State::Parameters;
            parameter(byte, offset);
        }
        break;
    case State::Parameters:
        parameter(byte, offset);
        break;
    case State::Quoted:
        // Letters, ";" and ESC are plain text until the closing quote, which is kept as well.
        if (byte == '"')
            state_ = State::Parameters;
        if (byte >= 32)
            keep(byte);
        break;
    case State::Label:
        if (byte == terminator_)
            complete();
        else
            keep(byte);
        break;
    case State::Terminator:
        // "DT;" brings back ETX; any other character is the new terminator.
        if (byte == ';') {
            terminator_ = Etx;
            complete();
        } else {
            // Holds for every later LB until another DT, an IN or a DF.
            terminator_ = byte;
            keep(byte);
            state_ = State::Parameters;
        }
        break;
    case State::Symbol:
        if (byte == ';') {
            complete();
        } else {
            // Kept unexamined, since a letter would otherwise start the next command: "SMA;" is
            // one command, "SMA".
            keep(byte);
            state_ = State::Parameters;
        }
        break;
    case State::Encoded:
        if (byte == ';')
            complete();
        else
            keep(byte);
        break;
    case State::PclText:
        if (byte == Esc)
            state_ = State::Escape;
        break;
    case State::JobLine:
        // "@PJL ENTER LANGUAGE=..." says whether HPGL or PCL follows.
        if (byte == '\n') {
            // A line that names no language leaves pcl_ as it was.
            if (number_.find("LANGUAGE") != std::string::npos)
                pcl_ = number_.find("PCL") != std::string::npos;
            resume();
        } else if (byte >= 32 && number_.size() < JobLineLimit) {
            number_ += char(std::toupper(byte));
        }
        break;
    default:
        escape(byte, offset);
        break;
    }
}

void HpglTokenizer::between(std::uint8_t byte, std::int64_t offset)
{
    if (byte == Esc) {
        state_ = State::Escape;
    } else if (byte == '@' && afterExit_) {
        // afterExit_ stays set, so several job lines may follow one another; the first HPGL
        // command clears it.
        number_.clear();
        state_ = State::JobLine;
    } else if (byte > 32 && byte != ';') {
        // Letters start a command; any other character too, which is then one no plotter knows.
        afterExit_ = false;
        startCommand(byte, offset);
    }
}

void HpglTokenizer::startCommand(std::uint8_t byte, std::int64_t offset)
{
    current_ = Command{};
    current_.offset = offset;
    open_ = true;
    keep(byte);
    state_ = isLetter(byte) ? State::Mnemonic : State::Parameters;
}

void HpglTokenizer::afterMnemonic()
{
    const std::string m = upperMnemonic(current_.text);
    if (m == "LB")
        state_ = State::Label;
    else if (m == "DT")
        state_ = State::Terminator;
    else if (m == "SM")
        state_ = State::Symbol;
    else if (m == "PE")
        state_ = State::Encoded;
    else
        state_ = State::Parameters;
    // These two restore the default label terminator, undoing an earlier DT.
    if (m == "IN" || m == "DF")
        terminator_ = Etx;
}

void HpglTokenizer::parameter(std::uint8_t byte, std::int64_t offset)
{
    if (byte == ';') {
        complete();
    } else if (byte == Esc) {
        // complete sets the state to Between, so Escape has to be set after it.
        complete();
        state_ = State::Escape;
    } else if (isLetter(byte)) {
        // In "PU10PD;" the second "P" ends "PU10" and opens "PD" at its own offset.
        complete();  // the next mnemonic ends the command
        startCommand(byte, offset);
    } else if (byte == '"') {
        keep(byte);
        state_ = State::Quoted;
    } else if (byte >= 32) {
        keep(byte);
    }
}

void HpglTokenizer::escape(std::uint8_t byte, std::int64_t offset)
{
    switch (state_) {
    case State::Escape:
        // "." and "%" also lie in the range 0x21 to 0x2F, so they must be tested before it.
        if (byte == '.') {
            state_ = State::DeviceControl;
        } else if (byte == '%') {
            number_.clear();
            state_ = State::PclSwitch;
        } else if (byte >= 0x21 && byte <= 0x2F) {
            number_.clear();
            pclGroup_ = 0;
            state_ = State::PclGroup;
        } else if (byte >= 0x30 && byte <= 0x7E) {
            resume();  // a two-character escape such as "ESC E"
        } else if (byte != Esc) {
            // The byte is not part of the escape and is read again. resume has set Between or
            // PclText, neither of which feeds again, so the recursion stops there.
            resume();
            feed(byte, offset);
        }
        break;
    case State::DeviceControl:
        if (takesParameters(byte))
            state_ = State::DeviceParameters;
        else
            resume();
        break;
    case State::DeviceParameters:
        if (byte == ':') {
            resume();
        } else if (!(isDigit(byte) || byte == ';' || byte == ',' || byte == ' ' || byte == '+' || byte == '-' ||
                     byte == '.')) {
            resume();  // parameters without their ":"
            feed(byte, offset);
        }
        break;
    case State::PclSwitch:
        if (isDigit(byte) || byte == '-' || byte == '+') {
            if (number_.size() < PclValueLimit)
                number_ += char(byte);
            break;
        }
        if (byte == 'A') {
            pcl_ = true;
        } else if (byte == 'B') {
            pcl_ = false;
        } else if (byte == 'X') {
            afterExit_ = true;
        }
        resume();
        // A letter closes the escape and is used up, whichever it is; any other byte belongs to
        // what follows.
        if (!isLetter(byte))
            feed(byte, offset);
        break;
    case State::PclGroup:
        // Set before the call below, so that a byte that is no group character is read as the
        // start of the value.
        state_ = State::PclValues;
        if (byte >= 0x60 && byte <= 0x7E)
            pclGroup_ = byte;
        else
            escape(byte, offset);
        break;
    case State::PclValues:
        if (isDigit(byte) || byte == '+' || byte == '-' || byte == '.') {
            if (number_.size() < PclValueLimit)
                number_ += char(byte);
        } else if (byte >= 0x40 && byte <= 0x7E) {
            pclValue(byte);
        } else {
            resume();
            feed(byte, offset);
        }
        break;
    case State::PclData:
        if (--dataLeft_ <= 0)
            resume();
        break;
    default:
        resume();
        break;
    }
}

// A parameter character ends a value: lower case goes on with the next value of the same group,
// upper case ends the escape. W (and X of "ESC&p") announce as many bytes of data as the value.
void HpglTokenizer::pclValue(std::uint8_t byte)
{
    const std::uint8_t upper = byte >= 0x60 ? std::uint8_t(byte - 0x20) : byte;
    std::int64_t value = 0;
    // At most PclValueLimit characters were kept, so the sum cannot overflow; a fraction is
    // dropped, "12.5" giving 12.
    for (char c : number_) {
        if (isDigit(std::uint8_t(c)))
            value = value * 10 + (c - '0');
        else if (c == '.')
            break;
    }
    number_.clear();
    const bool data = upper == 'W' || (pclGroup_ == 'p' && upper == 'X');
    // A count of zero must not enter PclData, which takes a byte before it tests the count and
    // would swallow one that is not data.
    if (data && value > 0) {
        dataLeft_ = value;
        state_ = State::PclData;
        return;
    }
    if (byte < 0x60)
        resume();
}

void HpglTokenizer::keep(std::uint8_t byte)
{
    // Bytes past the limit are dropped but still drive the states, so an overlong command ends
    // where it should and the next one starts correctly.
    if (current_.text.size() < limit_)
        current_.text.push_back(char(byte));
    else
        current_.cut = true;
}

void HpglTokenizer::complete()
{
    ready_.push_back(std::move(current_));
    current_ = Command{};
    open_ = false;
    leftOver_ = false;
    // Between is right without asking pcl_: commands open only from Between, which is never
    // entered inside a PCL page.
    state_ = State::Between;
}

void HpglTokenizer::finish()
{
    // A label without its terminator or a command without its ";" is completed as it stands.
    if (open_) {
        complete();
    } else if (leftOver_) {
        Command end;
        end.endOfFile = true;
        ready_.push_back(end);
        leftOver_ = false;
    }
}

bool HpglTokenizer::next(Command& command)
{
    if (ready_.empty())
        return false;
    command = std::move(ready_.front());
    ready_.pop_front();
    return true;
}

}  // namespace korvelin
