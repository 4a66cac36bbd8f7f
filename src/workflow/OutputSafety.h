// What an output may replace: only a regular file (or one a symbolic link points to), and never
// a file the work reads. The save checks this when it creates the output; the batch command
// checks its outputs once more before any work, so a refused name costs no time.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace korvelin {

// Why an existing output is refused when it is a device, a FIFO, a socket or a folder.
inline constexpr const char* NotRegularOutput =
    "Not a regular file (a folder, a FIFO, a device or a socket): it cannot be replaced";

// A file the work reads, with what it is to the user ("the source", "the drill file", ...).
struct ProtectedInput {
    std::string role;
    std::string path;
};

// Whether a symbolic link is followed as an output's name: only one that belongs to the user
// running the program or to the owner of the folder it lies in, as the kernel's protected links
// have it; another user's link in a folder others can write could steer the write anywhere.
bool followsLink(uid_t linkOwner, uid_t folderOwner, uid_t user);

// Where an output named `path` is written: the path itself, or for a symbolic link the file it
// points to, followed through further links. Throws Error naming `path` for a loop of links and
// for a link followsLink() refuses.
std::string resolveOutputPath(const std::string& path);

// Throws Error naming `path` when what it names (resolved as above) exists and is not a regular
// file, or is one of `inputs`: the same file by device and inode, whatever its spelling.
void refuseUnsafeOutput(const std::string& path, const std::vector<ProtectedInput>& inputs);

// The batch command's default output: "New" + the source's name, in the source's folder.
std::string outputBesideSource(const std::string& source);

// The batch command's outputs checked before any work: the output, then each dump file in
// `dumpFolder` (created with its parents when missing). Throws Error naming the file refused.
void checkBatchOutputs(const std::string& output, const std::string* dumpFolder,
                       const std::vector<std::string>& dumpNames, const std::vector<ProtectedInput>& inputs);

}  // namespace korvelin
