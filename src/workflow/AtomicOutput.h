// An output file written beside its target and renamed onto it only once complete, so that a
// failed save never leaves a partial file or destroys an earlier output of the same name.
#pragma once

#include "platform/TextFile.h"

#include <string>

namespace korvelin {

class AtomicOutput {
public:
    // Creates the temporary file in the target's folder. Throws IoError when the folder cannot
    // be written or an existing target is write-protected.
    explicit AtomicOutput(std::string target);
    ~AtomicOutput();  // removes the temporary file unless committed
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    TextFile& file() { return file_; }
    // Closes the temporary file and renames it onto the target.
    void commit();

private:
    std::string target_;
    std::string temporary_;
    TextFile file_;
    bool committed_ = false;
};

}  // namespace korvelin
