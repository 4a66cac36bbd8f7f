/*
 * Reads one field of the kernel's status file afresh for each figure, and resets the high-water
 * mark through a write to clear_refs.
 */
#include "ProcessMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace korvelin::bench {

namespace {

long statusField(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon keeps a name from matching a longer field that starts with it.
        if (line.rfind(name + ":", 0) != 0)
            continue;
        std::istringstream fields(line.substr(name.size() + 1));
        long kib = -1;
        fields >> kib;
        return kib;
    }
    return -1;
}

}  // namespace

long residentKiB()
{
    return statusField("VmRSS");
}

long peakResidentKiB()
{
    return statusField("VmHWM");
}

bool resetPeakResident()
{
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    // Flushed so that a refused write shows in the stream's state before it is returned.
    clearRefs.flush();
    return bool(clearRefs);
}

}  // namespace korvelin::bench
