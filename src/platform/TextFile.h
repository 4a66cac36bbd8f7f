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
    void writeLine(std::string_view text);
    void close();                          // writes out what is buffered
    bool isOpen() const { return fd_ >= 0; }
    // Closes without reporting errors; for cleaning up after a failure.
    void abandon();

private:
    int fd_ = -1;
    std::string buffer_;
    void flush();
};

}  // namespace korvelin
