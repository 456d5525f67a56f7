#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace lumaplate::mbm {

// Whole-file reads with a size cap, and writes that never leave a partial
// file: the bytes go to a temporary name beside the target, then replace it.
class FileIo {
public:
    static std::vector<std::uint8_t> read(const std::string &path);
    static void writeReplacing(const std::string &path, std::span<const std::uint8_t> bytes);
    static void writeReplacing(const std::string &path,
                               const std::function<void(std::ostream &)> &produce);
};

} // namespace lumaplate::mbm
