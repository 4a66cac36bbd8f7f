// An output file that replaces its target only once complete, so that a failed or interrupted
// save never leaves a partial file or destroys an earlier output of the same name.
//
// The file is made by its descriptor in the target's folder: unnamed (O_TMPFILE) where the file
// system allows it, given a short hidden name (".korvelin-XXXXXX") only when complete, and renamed
// onto the target relative to the folder's descriptor; elsewhere it is created under that name
// at once, exclusively and without following links. Ctrl-C, SIGTERM and SIGHUP remove the hidden
// name. SIGKILL cannot be caught: it may leave the hidden name, holding the complete file when
// killed between naming and renaming it, or a partial one where O_TMPFILE is unavailable.
#pragma once

#include "platform/InterruptCleanup.h"
#include "platform/TextFile.h"
#include "workflow/OutputSafety.h"

#include <memory>
#include <string>
#include <vector>

namespace korvelin {

class AtomicOutput {
public:
    // Prepares the file for `target`; a symbolic link is followed and the file it points to is
    // replaced, the link kept. Throws Error when the target is not a regular file or is one of
    // `inputs`, IoError when the folder cannot be written or an existing target is
    // write-protected.
    explicit AtomicOutput(std::string target, const std::vector<ProtectedInput>& inputs = {});
    ~AtomicOutput();  // drops the unfinished file unless committed
    AtomicOutput(const AtomicOutput&) = delete;
    AtomicOutput& operator=(const AtomicOutput&) = delete;

    TextFile& file() { return file_; }
    // Syncs the file and puts it in place of the target.
    void commit();

    // Whether unnamed files are tried at all; for tests of the named path.
    static void allowUnnamed(bool allowed);

private:
    std::string target_;    // as the caller spelled it, for messages
    std::string resolved_;  // the file replaced: the target, or where its links lead
    std::string name_;      // the final name in the folder
    std::vector<ProtectedInput> inputs_;
    int folderFd_ = -1;
    bool unnamed_ = false;
    std::string temporary_;  // the hidden name, once there is one
    std::unique_ptr<RemoveOnInterrupt> guard_;
    TextFile file_;
    bool committed_ = false;

    void openUnnamed();
    void openNamed();
    void nameUnnamed();
    void dropTemporaryName();
};

}  // namespace korvelin
