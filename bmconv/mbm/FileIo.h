#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace lumaplate::mbm {

// Whole-file reads with a size cap, and writes that never leave a partial
// file nor lose the old one, even when the program is killed halfway.
class FileIo
{
public:
    static std::vector<std::uint8_t> read(const std::string& path);
    // The file opened for reading with read()'s refusals; size is its length.
    static std::ifstream open(const std::string& path, std::uint64_t& size);

    // The target is the name itself, or the regular file a link names (see
    // resolveOutput: a folder, a pipe, a device or another user's link in a
    // shared folder is refused and left as it is). The bytes go to a temporary
    // file beside the target, named after it and after this process
    // ("out.bmp.bmconv-<process id>-<random>.tmp", the name cut to fit the
    // folder's limit), which keeps the old file's owner and permissions and
    // then takes the target's place in one step: the target always names the
    // old file or the new one, whenever the program is killed. Stale
    // temporaries of the same target whose process has ended are removed
    // first. A failure names the target and the system's reason.
    //
    // Rename renames over the old file; on ext4 the new data is then written
    // out at once, which a power cut cannot undo, and that costs a few ms.
    // Swap exchanges the two names and then removes the old file, which skips
    // that wait: for outputs that can be made again, such as unpacked pictures.
    enum class Replace { Rename, Swap };
    static void writeReplacing(const std::string& path, std::span<const std::uint8_t> bytes);
    static void writeReplacing(const std::string& path,
                               const std::function<void(std::ostream&)>& produce,
                               Replace how = Replace::Rename);

    // Called with "created" once the temporary file exists, with "written"
    // when it is whole, just before it takes the target's place, and with
    // "swapped" when a swap has put the old file under the temporary name;
    // for tests that stop the program there. None by default.
    using StepHook = void (*)(const char* step);
    static void setStepHook(StepHook hook);
};

} // namespace lumaplate::mbm
