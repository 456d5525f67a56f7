#pragma once

#include <cstddef>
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
    // False where exchange never succeeds: Windows replaces a file in one step, so a
    // swap with both names in use never happens there.
    static constexpr bool MayExchange =
#ifdef _WIN32
        false;
#else
        true;
#endif

    // Moves to `offset` from the start (whence SEEK_SET) or the end (SEEK_END)
    // of a file larger than 2 GB too; returns the new position, or -1.
    static std::int64_t seek(std::FILE* file, std::int64_t offset, int whence);

    // The longest file name, in bytes, the folder's file system takes.
    static std::size_t nameLimit(const std::string& folder);
    // Gives the file the owner and the permissions of the one it replaces, as
    // far as the system lets this user; a new file is never left more open than
    // the old one was.
    static void keepOwnerAndMode(const std::string& path, std::uint32_t mode, std::uint32_t owner,
                                 std::uint32_t group);

    static std::uint64_t processId();
    // False only when no process of that id exists any more.
    static bool processRuns(std::uint64_t id);
};

} // namespace lumaplate::mbm
