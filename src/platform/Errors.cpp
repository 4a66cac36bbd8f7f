/*
 * Words the error messages, maps errno values to codes, and tracks which raster is being built.
 * RasterPurpose objects form a stack through two thread-local pointers: one names the innermost
 * living purpose, the other the purpose a failure left first. Code that reports exhausted memory
 * reads them through current() or failed().
 */
#include "platform/Errors.h"

#include <cerrno>
#include <cstdio>

namespace korvelin {

IoError::IoError(int code) : Error(messageFor(code)), code_(code) {}

std::string IoError::messageFor(int code)
{
    switch (code) {
    case FileNotFound:
        return "File not found";
    case InvalidFilename:
        return "Invalid filename";
    case TooManyOpenFiles:
        return "Too many open files";
    case AccessDenied:
        return "File access denied";
    case ReadBeyondEnd:
        return "Read beyond end of file";
    case DiskFull:
        return "Disk full";
    case InvalidNumericInput:
        return "Invalid numeric input";
    // FileNotOpen has no case above, so it reads "I/O error 103".
    default:
        return "I/O error " + std::to_string(code);
    }
}

int IoError::codeFromErrno(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return FileNotFound;
    case ENAMETOOLONG:
    case EINVAL:
        return InvalidFilename;
    case EMFILE:
    case ENFILE:
        return TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return DiskFull;
    default:
        return err;
    }
}

IoError IoError::fromErrno(int err)
{
    IoError error(codeFromErrno(err));
    // The code alone cannot tell this from a refused permission, hence the detail.
    if (err == EROFS)
        error.withDetail("the file system is read-only");
    return error;
}

RasterTooLarge::RasterTooLarge(long long width, long long height)
    : Error("Raster too large: " + std::to_string(width) + " \u00d7 " + std::to_string(height) + " pixels")
{
}

namespace {
// The pointer is kept, not a copy of the text, so the string must outlive its use here; literals
// do.
thread_local const char* purpose = nullptr;
thread_local const char* failedPurpose = nullptr;

std::string mebibytes(long long bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", double(bytes) / (1024.0 * 1024.0));
    return text;
}
}  // namespace

// The size counts three bytes a pixel: 1000 by 1000 reads "2.9 MiB".
OutOfMemory::OutOfMemory(const std::string& what, long long width, long long height)
    : Error("Out of memory for " + what + ": " + std::to_string(width) + " \u00d7 " + std::to_string(height) +
            " pixels, " + mebibytes(width * height * 3))
{
}

OutOfMemory::OutOfMemory(const std::string& what) : Error("Out of memory for " + what) {}

// Saves the outer purpose and the number of exceptions in flight, so the destructor can tell a new
// failure from one already unwinding.
RasterPurpose::RasterPurpose(const char* what) : before_(purpose), failures_(std::uncaught_exceptions())
{
    purpose = what;
    failedPurpose = nullptr;  // a failure before this one has been dealt with
}

RasterPurpose::~RasterPurpose()
{
    // Left by a failure: the innermost one to see it leave names what was being built.
    if (std::uncaught_exceptions() > failures_ && !failedPurpose)
        failedPurpose = purpose;
    purpose = before_;
}

const char* RasterPurpose::failed()
{
    // Ask before making another RasterPurpose, whose constructor clears the failed name.
    return failedPurpose ? failedPurpose : current();
}

const char* RasterPurpose::current()
{
    return purpose ? purpose : "a raster";
}

}  // namespace korvelin
