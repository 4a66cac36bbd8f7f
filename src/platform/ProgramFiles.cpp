#include "platform/ProgramFiles.h"

#include <filesystem>
#include <system_error>

#ifndef KORVELIN_PRIVATE_FROM_BIN
#error "KORVELIN_PRIVATE_FROM_BIN: the private folder relative to the executable's, set by src/CMakeLists.txt"
#endif

namespace korvelin {

std::string programFile(const std::string& name)
{
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    // Without /proc the folder is looked for beside the current one; the error then names it.
    const std::filesystem::path folder = failed ? std::filesystem::path(".") : self.parent_path();
    return (folder / KORVELIN_PRIVATE_FROM_BIN / name).lexically_normal().string();
}

}  // namespace korvelin
