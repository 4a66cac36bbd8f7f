#include "workflow/OutputSafety.h"

#include "platform/ByteFile.h"
#include "platform/Errors.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace korvelin {

namespace {

constexpr int MaxLinks = 40;  // as the kernel follows them

std::string readLink(const std::string& path)
{
    std::string target(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0)
        throw IoError(IoError::codeFromErrno(errno));
    target.resize(std::size_t(n));
    return target;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The path made absolute as the user spelled it ("real/../p.plt" stays so): messages name it.
std::string absoluteAsSpelled(const std::string& path)
{
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    return absolute.empty() ? path : absolute.string();
}

// Refuses a link that someone else may have planted: one neither the user nor the owner of its
// folder made. In a folder others can write (/tmp), such a link could steer the write onto any
// file the user may replace.
void requireTrustedLink(const std::string& path, const std::string& link, const struct stat& st)
{
    struct stat folder {};
    const bool folderKnown = ::stat(extractFolder(link).c_str(), &folder) == 0;
    if (followsLink(st.st_uid, folderKnown ? folder.st_uid : st.st_uid + 1, ::geteuid()))
        return;
    const std::string which = link == path ? "" : " " + absoluteAsSpelled(link);
    throw Error("The symbolic link" + which + " belongs to another user (uid " + std::to_string(st.st_uid) +
                "): it is not followed; choose another name")
        .aboutFile(absoluteAsSpelled(path));
}

}  // namespace

bool followsLink(uid_t linkOwner, uid_t folderOwner, uid_t user)
{
    return linkOwner == user || linkOwner == folderOwner;
}

std::string resolveOutputPath(const std::string& path)
{
    std::string at = path;
    for (int hop = 0; hop < MaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        requireTrustedLink(path, at, st);
        const std::string target = readLink(at);
        at = !target.empty() && target[0] == '/' ? target : extractFolder(at) + "/" + target;
    }
    throw Error("Too many levels of symbolic links: it cannot be written").aboutFile(absoluteAsSpelled(path));
}

void refuseUnsafeOutput(const std::string& path, const std::vector<ProtectedInput>& inputs)
{
    struct stat out {};
    if (::stat(resolveOutputPath(path).c_str(), &out) != 0)
        return;  // a new file
    if (!S_ISREG(out.st_mode))
        throw Error(NotRegularOutput).aboutFile(absoluteAsSpelled(path));
    for (const ProtectedInput& input : inputs) {
        struct stat in {};
        if (!input.path.empty() && ::stat(input.path.c_str(), &in) == 0 && sameFile(in, out))
            throw Error("This would replace " + input.role + " " + absoluteAsSpelled(input.path) +
                        "; choose another output")
                .aboutFile(absoluteAsSpelled(path));
    }
}

std::string outputBesideSource(const std::string& source)
{
    // Spelled as the window's working folder would be: absolute.
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(source, ignored);
    const std::string folder = extractFolder(absolute.empty() ? source : absolute.string());
    return (folder == "/" ? "" : folder) + "/New" + extractFileName(source);
}

void checkBatchOutputs(const std::string& output, const std::string* dumpFolder,
                       const std::vector<std::string>& dumpNames, const std::vector<ProtectedInput>& inputs)
{
    refuseUnsafeOutput(output, inputs);
    if (!dumpFolder)
        return;
    std::error_code failed;
    std::filesystem::create_directories(*dumpFolder, failed);
    if (failed)
        throw Error("Cannot create the folder: " + failed.message()).aboutFile(fullPath(*dumpFolder));
    for (const std::string& name : dumpNames)
        refuseUnsafeOutput(*dumpFolder + "/" + name, inputs);
}

}  // namespace korvelin
