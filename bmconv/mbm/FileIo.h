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
// file: the bytes go to a temporary name beside the target, then replace it.
class FileIo
{
public:
    static std::vector<std::uint8_t> read(const std::string& path);
    // The file opened for reading with read()'s refusals; size is its length.
    static std::ifstream open(const std::string& path, std::uint64_t& size);

    // How a finished temporary file takes the target's place. Atomic renames
    // over the old file, so the name always holds a whole file; this makes
    // the file system write the new data out at once on some systems (ext4).
    // RemoveFirst deletes the old file and then renames, skipping that wait:
    // for outputs that can be made again, such as unpacked pictures.
    enum class Replace { Atomic, RemoveFirst };
    static void writeReplacing(const std::string& path, std::span<const std::uint8_t> bytes);
    static void writeReplacing(const std::string& path,
                               const std::function<void(std::ostream&)>& produce,
                               Replace how = Replace::Atomic);
};

} // namespace lumaplate::mbm
