/*
 * Output bytes gather in one buffer and go to a file descriptor through write loops, or stay in
 * memory until takeText() collects them. For a file, create() or adopt() comes first and close()
 * last, as destruction discards bytes still buffered. A failed write leaves the unwritten rest in
 * the buffer and raises its code.
 */
#include "platform/TextFile.h"

#include "platform/Errors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace korvelin {

namespace {
constexpr std::size_t FlushAt = 1 << 16;
}

TextFile::~TextFile()
{
    abandon();
}

void TextFile::create(const std::string& path)
{
    abandon();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw IoError(IoError::codeFromErrno(errno));
    fd_ = fd;
}

void TextFile::adopt(int fd)
{
    abandon();
    fd_ = fd;
}

void TextFile::writeLine(std::string_view text)
{
    writeBytes(text);
    writeBytes("\r\n");
}

void TextFile::keepInMemory()
{
    abandon();
    inMemory_ = true;
}

std::string TextFile::takeText()
{
    std::string text = std::move(buffer_);
    buffer_.clear();
    return text;
}

void TextFile::writeBytes(std::string_view bytes)
{
    if (inMemory_) {
        buffer_.append(bytes);
        return;
    }
    if (fd_ < 0)
        throw IoError(IoError::FileNotOpen);
    // A whole text written at once goes out as it is, not copied into the buffer first.
    if (bytes.size() >= FlushAt) {
        // Earlier bytes go first to keep the order; if this throws, nothing of the new text has
        // been taken.
        flush();
        const std::size_t done = writeOut(bytes);
        if (done < bytes.size()) {
            // With 100000 bytes given and 70000 written, the last 30000 stay buffered.
            buffer_.assign(bytes.substr(done));  // kept, as a failed flush keeps what is left
            throw IoError(failure_);
        }
        return;
    }
    buffer_.append(bytes);
    if (buffer_.size() >= FlushAt)
        flush();
}

std::size_t TextFile::writeOut(std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it gets a code of its own; retrying could
            // loop forever.
            failure_ = n < 0 ? IoError::codeFromErrno(errno) : IoError::DiskFull;
            return done;
        }
        done += std::size_t(n);
    }
    return done;
}

void TextFile::flush()
{
    const std::size_t done = writeOut(buffer_);
    if (done < buffer_.size()) {
        buffer_.erase(0, done);
        throw IoError(failure_);
    }
    buffer_.clear();
}

void TextFile::close()
{
    if (fd_ < 0)
        return;
    // If this throws, the descriptor is still held and the rest still buffered.
    flush();
    const int fd = fd_;
    // Cleared before the calls that can fail, so that abandon() cannot close the same descriptor
    // twice.
    fd_ = -1;
    // EINVAL and EROFS mean that the descriptor, a pipe for example, does not support syncing.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
        // Saved because closing may overwrite errno.
        const int err = errno;
        ::close(fd);
        throw IoError(IoError::codeFromErrno(err));
    }
    if (::close(fd) != 0)
        throw IoError(IoError::codeFromErrno(errno));
}

void TextFile::abandon()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    buffer_.clear();
}

}  // namespace korvelin
