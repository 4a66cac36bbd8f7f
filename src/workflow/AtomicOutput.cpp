#include "workflow/AtomicOutput.h"

#include "platform/ByteFile.h"
#include "platform/Errors.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvelin {

namespace {

// The rename would replace a write-protected file that creating it in place could not.
void refuseProtectedTarget(const std::string& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0)
        return;
    if (S_ISDIR(st.st_mode) || ::access(target.c_str(), W_OK) != 0)
        throw IoError(IoError::AccessDenied);
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::string reserveTemporaryName(const std::string& target)
{
    std::string pattern = extractFolder(target) + "/." + extractFileName(target) + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw IoError(IoError::codeFromErrno(errno));
    ::close(fd);
    return pattern;
}

}  // namespace

AtomicOutput::AtomicOutput(std::string target) : target_(std::move(target))
{
    refuseProtectedTarget(target_);
    temporary_ = reserveTemporaryName(target_);
    try {
        file_.create(temporary_);
    } catch (...) {
        ::unlink(temporary_.c_str());
        throw;
    }
}

AtomicOutput::~AtomicOutput()
{
    if (committed_)
        return;
    file_.abandon();
    ::unlink(temporary_.c_str());
}

void AtomicOutput::commit()
{
    file_.close();
    // Keep the permissions an earlier output had; a new one gets the usual ones.
    struct stat st {};
    const mode_t mode = ::stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : (0666 & ~currentUmask());
    ::chmod(temporary_.c_str(), mode);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw IoError(IoError::codeFromErrno(errno));
    committed_ = true;
}

}  // namespace korvelin
