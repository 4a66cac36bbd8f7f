// An input file read one byte at a time through a buffer. Opening an open file again closes and
// reopens it, which is how a pass rewinds to the first byte.
#pragma once

#include "platform/Errors.h"

#include <cstdint>
#include <string>
#include <vector>

namespace korvelin {

class ByteFile {
public:
    ByteFile() = default;
    ~ByteFile();
    ByteFile(const ByteFile&) = delete;
    ByteFile& operator=(const ByteFile&) = delete;

    void assign(const std::string& path);   // closes a file that is open
    const std::string& path() const { return path_; }
    // Opens for reading at the first byte; IoError on failure, Error naming the file when it is
    // not a regular file (a folder, a FIFO, a device).
    void reset();
    void close();
    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const;                 // the open file's; IoError when not open

    std::int64_t size() const;              // the size now on disk; IoError when not open
    std::uint8_t readByte()                 // IoError(ReadBeyondEnd) past the last byte
    {
        if (next_ == end_)
            refill();
        return *next_++;
    }
    std::int64_t position() const { return filePos_ - (end_ - next_); }

private:
    std::string path_;
    int fd_ = -1;
    std::vector<std::uint8_t> buffer_;
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::int64_t filePos_ = 0;  // bytes taken from the file into the buffer so far

    void refill();
    IoError failure(int code) const;
};

bool fileExists(const std::string& path);        // an existing file, not a folder
// The path made absolute, as messages name a file.
std::string fullPath(const std::string& path);
std::string extractFileName(const std::string& path);
std::string extractFolder(const std::string& path);

}  // namespace korvelin
