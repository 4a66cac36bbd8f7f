// Error types. Every failure carries the exact message the user sees; the window shows it in
// its error box, the batch command prints it.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace korvelin {

// What a failure concerns, when it is known: the file being read or written, a setting box of
// the window (by its caption, as "Měřítko") or a tool's diameter box (by its label, as "T03").
struct ErrorSubject {
    enum class Kind { None, File, Box, Tool };
    Kind kind = Kind::None;
    std::string name;  // the full path, the box's caption or the tool's label
};

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}

    const ErrorSubject& subject() const { return subject_; }
    // The first subject given stays: the step nearest to the failure knows it best.
    Error& about(ErrorSubject::Kind kind, const std::string& name)
    {
        if (subject_.kind == ErrorSubject::Kind::None)
            subject_ = {kind, name};
        return *this;
    }
    Error& aboutFile(const std::string& path) { return about(ErrorSubject::Kind::File, path); }

    // What the message leaves out and the user can act on ("the file system is read-only"): the
    // batch command tells it on a line of its own, after the message.
    const std::string& detail() const { return detail_; }
    Error& withDetail(const std::string& detail)
    {
        detail_ = detail;
        return *this;
    }

private:
    ErrorSubject subject_;
    std::string detail_;
};

// Runs `step`; an Error it throws that names nothing yet is given this subject.
template <class Step>
auto withSubject(ErrorSubject::Kind kind, const std::string& name, Step step)
{
    try {
        return step();
    } catch (Error& error) {
        error.about(kind, name);
        throw;
    }
}

// Input/output error of the file layer, identified by its code.
class IoError : public Error {
public:
    explicit IoError(int code);
    int code() const { return code_; }
    static std::string messageFor(int code);

    static constexpr int FileNotFound = 2;
    static constexpr int InvalidFilename = 3;
    static constexpr int TooManyOpenFiles = 4;
    static constexpr int AccessDenied = 5;
    static constexpr int ReadBeyondEnd = 100;
    static constexpr int DiskFull = 101;
    static constexpr int FileNotOpen = 103;  // a read or write on a file that is not open
    static constexpr int InvalidNumericInput = 106;

    // The code for a failed system call's errno.
    static int codeFromErrno(int err);
    // The failure of a system call, by its errno: the code above, with the detail the code hides
    // where there is one (a read-only file system is refused as access is).
    static IoError fromErrno(int err);

private:
    int code_;
};

// A text that should have been an integer or real number.
class ConvertError : public Error {
public:
    using Error::Error;
};

// A raster whose size the program refuses to allocate.
class RasterTooLarge : public Error {
public:
    RasterTooLarge(long long width, long long height);
};

// A raster whose pixels could not be allocated, named by what it is for (see RasterPurpose).
class OutOfMemory : public Error {
public:
    OutOfMemory(const std::string& what, long long width, long long height);
    // Memory that ran out elsewhere while building `what`: "Out of memory for the drill layer".
    explicit OutOfMemory(const std::string& what);
};

// Names the rasters allocated while it lives, for the message of an allocation that fails
// ("the drawing", "the drill layer", ...). The innermost one counts.
class RasterPurpose {
public:
    explicit RasterPurpose(const char* what);
    ~RasterPurpose();
    RasterPurpose(const RasterPurpose&) = delete;
    RasterPurpose& operator=(const RasterPurpose&) = delete;

    static const char* current();  // "a raster" when none lives
    // What was being built when the failure being handled struck: the innermost purpose it left
    // on its way, else the one that still lives (see current).
    static const char* failed();

private:
    const char* before_;
    int failures_;
};

}  // namespace korvelin
