// Removes the names of unfinished files when Ctrl-C, SIGTERM or SIGHUP ends the process, so an
// interrupted save leaves its folder as it was. SIGKILL cannot be caught: what it may leave is
// said where the names are made (AtomicOutput).
#pragma once

#include <string>

namespace korvelin {

// While one lives, the name `name` in the folder open as `folderFd` is removed if one of those
// signals arrives; the signal then takes its earlier course (by default, ending the process). The
// handlers are installed while any guard lives, and signals that were ignored stay ignored.
class RemoveOnInterrupt {
public:
    RemoveOnInterrupt(int folderFd, const std::string& name);
    ~RemoveOnInterrupt();
    RemoveOnInterrupt(const RemoveOnInterrupt&) = delete;
    RemoveOnInterrupt& operator=(const RemoveOnInterrupt&) = delete;

    // The longest name a guard can hold; longer names are not guarded.
    static constexpr std::size_t MaxName = 63;

private:
    int slot_ = -1;
};

}  // namespace korvelin
