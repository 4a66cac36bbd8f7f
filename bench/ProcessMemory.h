// The process's resident memory as the kernel reports it in /proc/self/status.
#pragma once

namespace korvelin::bench {

// Current resident set (VmRSS) and its high-water mark (VmHWM), in KiB; -1 when unreadable.
long residentKiB();
long peakResidentKiB();

// Starts a new high-water mark at the current resident set (Linux 4.0 and later); false when
// the kernel refuses, in which case the mark keeps counting from the start of the process.
bool resetPeakResident();

}  // namespace korvelin::bench
