// The output text file: lines ended by a carriage return and a line feed, written through a
// buffer. Every failure raises the input/output error with its code.
#pragma once

#include <string>
#include <string_view>

namespace korvelin {

class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    void create(const std::string& path);  // creates or empties the file
    // Takes over a descriptor opened for writing elsewhere; it is closed with the file.
    void adopt(int fd);
    void writeLine(std::string_view text);
    void writeBytes(std::string_view bytes);
    void flush();  // writes out what is buffered, keeps the file open
    void close();  // writes out what is buffered, syncs and closes
    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    // Gathers the lines in memory instead of a file, for a pass whose output is rewritten or
    // measured before it is written; takeText() hands them over.
    void keepInMemory();
    std::string takeText();
    // Closes without reporting errors; for cleaning up after a failure.
    void abandon();

private:
    int fd_ = -1;
    bool inMemory_ = false;
    std::string buffer_;
    int failure_ = 0;  // the code of the last write that failed

    // How many of `bytes` were written before a failure (all of them without one).
    std::size_t writeOut(std::string_view bytes);
};

}  // namespace korvelin
