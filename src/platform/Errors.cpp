#include "platform/Errors.h"

#include <cerrno>

namespace korvelin {

IoError::IoError(int code) : Error(messageFor(code)), code_(code) {}

std::string IoError::messageFor(int code)
{
    switch (code) {
    case FileNotFound: return "File not found";
    case InvalidFilename: return "Invalid filename";
    case TooManyOpenFiles: return "Too many open files";
    case AccessDenied: return "File access denied";
    case ReadBeyondEnd: return "Read beyond end of file";
    case DiskFull: return "Disk full";
    case InvalidNumericInput: return "Invalid numeric input";
    default: return "I/O error " + std::to_string(code);
    }
}

int IoError::codeFromErrno(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR: return FileNotFound;
    case ENAMETOOLONG:
    case EINVAL: return InvalidFilename;
    case EMFILE:
    case ENFILE: return TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DiskFull;
    default: return err;
    }
}

RasterTooLarge::RasterTooLarge(long long width, long long height)
    : Error("Raster too large: " + std::to_string(width) + " \u00d7 " + std::to_string(height) + " pixels")
{
}

}  // namespace korvelin
