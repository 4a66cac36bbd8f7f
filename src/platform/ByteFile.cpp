/*
 * Reads bytes from a regular file or from memory through one pair of pointers, next_ and end_.
 * assign() or assignBytes() names the source and leaves it closed; reset() opens it or rewinds it,
 * and readByte() calls refill() when the pointers meet. For a file, refill() loads the next block;
 * for memory, where the whole content is already the buffer, it reports the end. The first
 * successful reset() records the file's identity, against which later openings and
 * checkUnchanged() compare when the same file is required.
 */
#include "platform/ByteFile.h"

#include "platform/Errors.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace korvelin {

namespace {
constexpr std::size_t BufferSize = 1 << 16;

ByteFile::Identity identityOf(const struct stat& st)
{
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size), st.st_mtim};
}
}  // namespace

bool ByteFile::Identity::operator==(const Identity& other) const
{
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

ByteFile::~ByteFile()
{
    close();
}

ByteFile::ByteFile(const ByteFile& other)
{
    *this = other;
}

ByteFile& ByteFile::operator=(const ByteFile& other)
{
    // Without this test, close() would shut the very descriptor that is about to be duplicated.
    if (this == &other)
        return *this;
    close();
    path_ = other.path_;
    identity_ = other.identity_;
    sameFileOnly_ = other.sameFileOnly_;
    inMemory_ = other.inMemory_;
    memory_ = other.memory_;
    if (other.memoryOpen_) {
        // The pointers must lead into this object's own memory_, so they are set afresh rather
        // than copied.
        reset();
    } else if (other.fd_ >= 0) {
        // A duplicated descriptor shares its file offset with the original, so reading through the
        // copy before its own reset() would also move the original's place in the file.
        fd_ = ::fcntl(other.fd_, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0)
            throw failure(IoError::codeFromErrno(errno));
        buffer_.resize(BufferSize);
    }
    return *this;
}

void ByteFile::assign(const std::string& path)
{
    close();
    path_ = path;
    // Forgetting the identity lets the next reset() accept and record whatever file the new path
    // leads to.
    identity_.reset();
    inMemory_ = false;
    memory_ = {};
}

void ByteFile::assignBytes(const std::string& name, std::span<const std::uint8_t> bytes)
{
    close();
    path_ = name;
    identity_.reset();
    inMemory_ = true;
    // The bytes must not be a view of this object's own memory_, since assign() may overwrite or
    // reallocate what it is reading.
    memory_.assign(bytes.begin(), bytes.end());
}

void ByteFile::assignBytes(const std::string& name, std::string_view bytes)
{
    assignBytes(name, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Every failure names the file, as the user can find it; bytes in memory by the name they were
// given.
IoError ByteFile::failure(int code) const
{
    IoError error(code);
    error.aboutFile(inMemory_ ? path_ : fullPath(path_));
    return error;
}

void ByteFile::reset()
{
    close();
    if (inMemory_) {
        // The whole of the bytes is the buffer: reading past it is reading past the end.
        memoryOpen_ = true;
        next_ = memory_.data();
        end_ = next_ + memory_.size();
        // Counted as already taken in, so position() starts at 0: with 10 bytes, after three reads
        // it is 10 - 7 = 3.
        filePos_ = std::int64_t(memory_.size());
        return;
    }
    if (path_.empty())
        throw failure(IoError::InvalidFilename);
    // Opening a FIFO for reading would wait for a writer: open without waiting, then refuse
    // anything but a regular file before reading a byte.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throw failure(IoError::codeFromErrno(errno));
    struct stat st {};
    // The open descriptor is examined rather than the name, so the answer concerns the file that
    // will really be read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Error("Not a regular file (a folder, a FIFO, a device or a socket): it cannot be read").aboutFile(path_);
    }
    try {
        // Only the first opening records an identity; when the same file is not required, later
        // openings neither compare nor replace it.
        if (identity_ && sameFileOnly_)
            requireSame(identityOf(st));
        else if (!identity_)
            identity_ = identityOf(st);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Stored only once the checks have passed: a refused file leaves the object closed, which is
    // why the failure paths above close the local descriptor themselves.
    fd_ = fd;
    buffer_.resize(BufferSize);
}

// A pass that read other bytes than the first would mix two files into one drawing or output.
void ByteFile::requireSame(const Identity& now) const
{
    if (!(now == *identity_))
        throw Error("The file changed after it was read (another program wrote or replaced it): read it again")
            .aboutFile(fullPath(path_));
}

void ByteFile::checkUnchanged() const
{
    if (!sameFileOnly_ || inMemory_ || !identity_)
        return;
    struct stat st {};
    // Catches writing in place to the open file. When nothing is open, only the check by name
    // below applies.
    if (fd_ >= 0) {
        if (::fstat(fd_, &st) != 0)
            throw failure(IoError::codeFromErrno(errno));
        requireSame(identityOf(st));
    }
    // The name too: a file renamed over it is a new version, even while the old one is open.
    if (::stat(path_.c_str(), &st) != 0)
        throw failure(IoError::codeFromErrno(errno));
    requireSame(identityOf(st));
}

int ByteFile::descriptor() const
{
    if (fd_ < 0)
        throw IoError(IoError::FileNotOpen);
    return fd_;
}

void ByteFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    memoryOpen_ = false;
    // Equal pointers send the next readByte() to refill(), which then throws FileNotOpen. The
    // path, identity and memory stay, so reset() can open the source again.
    next_ = end_ = nullptr;
    filePos_ = 0;
}

std::int64_t ByteFile::size() const
{
    if (memoryOpen_)
        return std::int64_t(memory_.size());
    if (fd_ < 0)
        throw failure(IoError::FileNotOpen);
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw failure(IoError::codeFromErrno(errno));
    return st.st_size;
}

void ByteFile::refill()
{
    if (memoryOpen_)
        throw failure(IoError::ReadBeyondEnd);
    if (fd_ < 0)
        throw failure(IoError::FileNotOpen);
    ssize_t got;
    do {
        // A read may return fewer bytes than asked; end_ follows the real count. A call
        // interrupted by a signal is simply repeated.
        got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        throw failure(IoError::codeFromErrno(errno));
    if (got == 0)
        throw failure(IoError::ReadBeyondEnd);
    next_ = buffer_.data();
    end_ = next_ + got;
    filePos_ += got;
}

bool fileExists(const std::string& path)
{
    struct stat st {};
    // Anything but a folder counts, so a FIFO exists here although reset() refuses to read it.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string fullPath(const std::string& path)
{
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    // If the absolute path cannot be found, the path is returned as given. Normalising works on
    // the text alone, so "a/../b" loses its "a/.." without symbolic links being followed.
    return absolute.empty() ? path : absolute.lexically_normal().string();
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
    // The root keeps its slash: "/x" gives "/", while "a/x" gives "a".
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace korvelin
