#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace lumaplate::mbm {

// The few file and process calls that differ between Windows and the other
// systems; everything else in the codec is plain standard C++.
class SystemFiles
{
public:
    // Puts the file `from` in the place of `to` in one step, over an existing
    // `to`: at every moment `to` names the old file or the new one. Returns
    // the system's reason when it fails, else an empty text.
    // On ext4 this makes the system write out the new data at once, so that
    // even a power cut cannot leave an empty `to`; that costs a few ms.
    static std::string replace(const std::string& from, const std::string& to);
    // Swaps the names of two existing files in one step, without that wait.
    // False, with errno set, where the system cannot (Windows, a missing
    // file, an older kernel or file system).
    static bool exchange(const std::string& a, const std::string& b);

    // Moves to `offset` from the start (whence SEEK_SET) or the end (SEEK_END)
    // of a file larger than 2 GB too; returns the new position, or -1.
    static std::int64_t seek(std::FILE* file, std::int64_t offset, int whence);

    static std::uint64_t processId();
    // False only when no process of that id exists any more.
    static bool processRuns(std::uint64_t id);
};

} // namespace lumaplate::mbm
