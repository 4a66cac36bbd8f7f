#include "workflow/AtomicOutput.h"

#include "platform/ByteFile.h"
#include "platform/Errors.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace korvelin {

namespace {

bool unnamedAllowed = true;
constexpr int NameAttempts = 100;

[[noreturn]] void failWith(int err)
{
    throw IoError::fromErrno(err);
}

// A short hidden name, whatever the target's length, so a name near the file system's limit
// still saves.
std::string hiddenName()
{
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random{std::random_device{}()};
    std::string name = ".korvelin-";
    for (int i = 0; i < 6; ++i)
        name.push_back(Letters[random() % (sizeof Letters - 1)]);
    return name;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

void syncDescriptor(int fd)
{
    // Some file systems and devices cannot sync; that is no failure of the save.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        failWith(errno);
}

// The replaced file's owner and group go to the new one where the process may set them (root
// saving over a user's file; a user giving it one of their groups), so that its owner keeps it.
void keepOwner(int fd, const struct stat& earlier)
{
    struct stat now {};
    if (::fstat(fd, &now) != 0 || (now.st_uid == earlier.st_uid && now.st_gid == earlier.st_gid))
        return;
    if (::fchown(fd, earlier.st_uid, earlier.st_gid) == 0 || now.st_gid == earlier.st_gid)
        return;
    // The owner may not be given away; the group may still be one of the user's. Where neither
    // may be set, the file stays the user's own, as a new output would be.
    if (::fchown(fd, uid_t(-1), earlier.st_gid) != 0)
        return;
}

// The new name itself on disk. The folder is held only as a place (O_PATH), so it is opened for
// the sync; a folder that cannot be read or synced still has the name.
void syncFolder(int folderFd)
{
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Holds off Ctrl-C, SIGTERM and SIGHUP while a name is made and its guard set up, so that
// neither comes without the other.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t held;
        sigemptyset(&held);
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            sigaddset(&held, s);
        ::pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

}  // namespace

void AtomicOutput::allowUnnamed(bool allowed)
{
    unnamedAllowed = allowed;
}

AtomicOutput::AtomicOutput(std::string target, const std::vector<ProtectedInput>& inputs)
    : target_(std::move(target)), inputs_(inputs)
{
    refuseUnsafeOutput(target_, inputs_);
    resolved_ = resolveOutputPath(target_);
    name_ = extractFileName(resolved_);
    if (name_.empty() || name_ == "." || name_ == ".." || name_.size() > NAME_MAX)
        throw IoError(IoError::InvalidFilename);
    // Only a place to create, link and rename in: a folder the user may write and enter but not
    // list (mode 733) serves as well as any.
    folderFd_ = ::open(extractFolder(resolved_).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0)
        failWith(errno);
    try {
        // The rename would replace a write-protected file that creating it in place could not.
        struct stat st {};
        if (::fstatat(folderFd_, name_.c_str(), &st, 0) == 0 && ::faccessat(folderFd_, name_.c_str(), W_OK, 0) != 0)
            throw IoError::fromErrno(errno == EROFS ? EROFS : EACCES);
        if (unnamedAllowed)
            openUnnamed();
        if (!file_.isOpen())
            openNamed();
    } catch (...) {
        ::close(folderFd_);
        throw;
    }
}

AtomicOutput::~AtomicOutput()
{
    if (!committed_) {
        file_.abandon();
        dropTemporaryName();
    }
    guard_.reset();
    ::close(folderFd_);
}

// No name at all until the file is complete; linkat gives it one through /proc.
void AtomicOutput::openUnnamed()
{
    if (::access("/proc/self/fd", X_OK) != 0)
        return;
    const int fd = ::openat(folderFd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return;  // not supported here: the named way reports any real failure
    file_.adopt(fd);
    unnamed_ = true;
}

void AtomicOutput::openNamed()
{
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string name = hiddenName();
        SignalsHeld held;
        const int fd = ::openat(folderFd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            temporary_ = name;
            guard_ = std::make_unique<RemoveOnInterrupt>(folderFd_, name);
            file_.adopt(fd);
            return;
        }
        if (errno != EEXIST)
            failWith(errno);
    }
    failWith(EEXIST);
}

// Gives the complete unnamed file its name: the target's own when there is none yet, else a
// hidden one to rename from.
void AtomicOutput::nameUnnamed()
{
    const std::string self = "/proc/self/fd/" + std::to_string(file_.descriptor());
    if (::linkat(AT_FDCWD, self.c_str(), folderFd_, name_.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return;
    if (errno != EEXIST)
        failWith(errno);
    for (int attempt = 0; attempt < NameAttempts; ++attempt) {
        const std::string name = hiddenName();
        SignalsHeld held;
        if (::linkat(AT_FDCWD, self.c_str(), folderFd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary_ = name;
            guard_ = std::make_unique<RemoveOnInterrupt>(folderFd_, name);
            return;
        }
        if (errno != EEXIST)
            failWith(errno);
    }
    failWith(EEXIST);
}

void AtomicOutput::dropTemporaryName()
{
    if (temporary_.empty())
        return;
    ::unlinkat(folderFd_, temporary_.c_str(), 0);
    guard_.reset();
    temporary_.clear();
}

void AtomicOutput::commit()
{
    file_.flush();
    struct stat st {};
    const bool earlier = ::fstatat(folderFd_, name_.c_str(), &st, 0) == 0;
    if (earlier)
        keepOwner(file_.descriptor(), st);
    // Keep the permissions an earlier output had, but never set-user-ID or set-group-ID: a plot
    // is no program, and a file made anew must not gain rights it was not given. A new output
    // gets the usual permissions.
    const mode_t mode = earlier ? (st.st_mode & 07777 & ~mode_t(S_ISUID | S_ISGID)) : (0666 & ~currentUmask());
    ::fchmod(file_.descriptor(), mode);
    if (unnamed_) {
        syncDescriptor(file_.descriptor());
        nameUnnamed();
    }
    file_.close();
    if (!temporary_.empty()) {
        if (::fstatat(folderFd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode) &&
            !S_ISLNK(st.st_mode))
            throw Error(NotRegularOutput).aboutFile(fullPath(target_));
        if (::renameat(folderFd_, temporary_.c_str(), folderFd_, name_.c_str()) != 0)
            failWith(errno);
        guard_.reset();
        temporary_.clear();
    }
    syncFolder(folderFd_);
    committed_ = true;
}

}  // namespace korvelin
