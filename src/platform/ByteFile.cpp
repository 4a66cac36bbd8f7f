#include "platform/ByteFile.h"

#include "platform/Errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvelin {

namespace {
constexpr std::size_t BufferSize = 1 << 16;
}

ByteFile::~ByteFile()
{
    close();
}

void ByteFile::assign(const std::string& path)
{
    close();
    path_ = path;
}

void ByteFile::reset()
{
    close();
    if (path_.empty())
        throw IoError(IoError::InvalidFilename);
    // Opening a FIFO for reading would wait for a writer: open without waiting, then refuse
    // anything but a regular file before reading a byte.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throw IoError(IoError::codeFromErrno(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Error("Cannot read " + path_ + ": it is not a regular file");
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    buffer_.resize(BufferSize);
}

int ByteFile::descriptor() const
{
    if (fd_ < 0)
        throw IoError(103);
    return fd_;
}

void ByteFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    next_ = end_ = nullptr;
    filePos_ = 0;
}

std::int64_t ByteFile::size() const
{
    if (fd_ < 0)
        throw IoError(103);  // file not open
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw IoError(IoError::codeFromErrno(errno));
    return st.st_size;
}

void ByteFile::refill()
{
    if (fd_ < 0)
        throw IoError(103);
    ssize_t got;
    do {
        got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        throw IoError(IoError::codeFromErrno(errno));
    if (got == 0)
        throw IoError(IoError::ReadBeyondEnd);
    next_ = buffer_.data();
    end_ = next_ + got;
    filePos_ += got;
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string extractFileName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string extractFolder(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace korvelin
