// An input file read one byte at a time through a buffer. Opening an open file again closes and
// reopens it, which is how a pass rewinds to the first byte. The bytes may also be held in memory
// instead, the way a decoder takes a byte span: they read exactly as a file holding them would.
//
// Where requireSameFile() asks it, a file on disk is the file first opened after assign(): every
// later opening, and checkUnchanged(), refuse one that another program has since replaced or
// written (another device, inode, size or modification time), so that no pass works from other
// bytes than the first.
#pragma once

#include "platform/Errors.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

class ByteFile {
public:
    ByteFile() = default;
    ~ByteFile();
    // A copy names the same file (or holds the same bytes) and is open when the original is,
    // on a descriptor of its own; a pass over it starts with reset() as every pass does.
    ByteFile(const ByteFile& other);
    ByteFile& operator=(const ByteFile& other);

    void assign(const std::string& path);  // closes a file that is open
    // Reads a copy of `bytes` instead of a file on disk, under `name` (what messages call it):
    // the same bytes, size, end and errors as a file holding them, no opening checks.
    void assignBytes(const std::string& name, std::span<const std::uint8_t> bytes);
    void assignBytes(const std::string& name, std::string_view bytes);
    const std::string& path() const { return path_; }
    // Opens for reading at the first byte; IoError on failure, Error naming the file when it is
    // not a regular file (a folder, a FIFO, a device) or is no longer the file first opened.
    // Bytes in memory rewind to their first.
    void reset();
    // Whether every pass must read the file first opened (see above); off, a pass reads what
    // the name holds then. Kept across assign().
    void requireSameFile(bool required) { sameFileOnly_ = required; }
    // Throws Error naming the file when the file first opened has been written since, or its
    // name now leads to another file; nothing when not required, for bytes in memory or for a
    // file never opened.
    void checkUnchanged() const;
    void close();
    bool isOpen() const { return fd_ >= 0 || memoryOpen_; }
    // Whether the bytes are held in memory (assignBytes) rather than read from disk.
    bool inMemory() const { return inMemory_; }
    // The bytes given to assignBytes; empty for a file on disk.
    std::span<const std::uint8_t> memoryBytes() const { return memory_; }
    int descriptor() const;  // the open file's on disk; IoError when none is open

    std::int64_t size() const;  // the size now on disk, or in memory; IoError when not open
    std::uint8_t readByte()     // IoError(ReadBeyondEnd) past the last byte
    {
        if (next_ == end_)
            refill();
        return *next_++;
    }
    std::int64_t position() const { return filePos_ - (end_ - next_); }

    // What tells one state of a file on disk from another.
    struct Identity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::timespec modified{};
        bool operator==(const Identity& other) const;
    };

private:
    std::string path_;
    std::optional<Identity> identity_;  // of the file first opened since assign()
    bool sameFileOnly_ = false;
    int fd_ = -1;
    std::vector<std::uint8_t> buffer_;
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::int64_t filePos_ = 0;  // bytes taken from the file into the buffer so far
    bool inMemory_ = false;
    bool memoryOpen_ = false;
    std::vector<std::uint8_t> memory_;  // the bytes of assignBytes, read in place

    void refill();
    IoError failure(int code) const;
    void requireSame(const Identity& now) const;
};

bool fileExists(const std::string& path);  // an existing file, not a folder
// The path made absolute, as messages name a file.
std::string fullPath(const std::string& path);
std::string extractFileName(const std::string& path);
std::string extractFolder(const std::string& path);

}  // namespace korvelin
