/*
 * Decides where a write to a name would land, before anything is written. On POSIX systems the
 * name is walked one link at a time: lstat tells what stands there, mayFollowLink judges each
 * link, and its target becomes the next name to look at. The walk ends in an OutputTarget holding
 * either a path or the reason for a refusal. On Windows fs::status follows links by itself, so the
 * follower plays no part and only the kind of file reached counts.
 */
#include "OutputTarget.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lumaplate::mbm {

namespace fs = std::filesystem;

bool mayFollowLink(const LinkFacts& link, std::uint32_t follower)
{
    // Both folder bits are needed for the rule to apply. In a sticky, world-writable folder owned
    // by 0, a link owned by 1000 is followed for user 1000 but not for 1001, while a link owned by
    // 0 is followed for both.
    if (!link.folderSticky || !link.folderWritableByAll) return true;
    return link.linkOwner == follower || link.linkOwner == link.folderOwner;
}

#ifdef _WIN32

OutputTarget resolveOutput(const std::string& path, std::uint32_t)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    OutputTarget out;
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        out.refusal = "it is not a regular file";
        return out;
    }
    out.path = path;
    out.exists = fs::exists(status);
    return out;
}

OutputTarget resolveOutput(const std::string& path)
{
    return resolveOutput(path, 0);
}

#else

namespace {

const char* kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

OutputTarget refused(const std::string& why)
{
    OutputTarget out;
    out.refusal = why;
    return out;
}

OutputTarget missing(const std::string& path)
{
    OutputTarget out;
    out.path = path;
    return out;
}

std::string folderOf(const std::string& path)
{
    // A bare name such as "out.mbm" has an empty parent, which stat would not accept, so it
    // becomes ".".
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

} // namespace

OutputTarget resolveOutput(const std::string& path, std::uint32_t follower)
{
    // The system follows at most 40 links in one name; so do we.
    constexpr int MaxLinks = 40;
    std::string current = path;
    for (int links = 0;; ++links) {
        struct stat st;
        // lstat and not stat, as the link itself must be seen before it is followed.
        if (lstat(current.c_str(), &st) != 0) {
            // A missing name is made; a missing folder fails when it is written.
            if (links == 0 || errno != ENOENT) return missing(current);
            return refused("it is a link to " + current + ", which does not exist");
        }
        // The mask drops the file type and keeps the permission, set-id and sticky bits: 0100644
        // becomes 0644.
        if (S_ISREG(st.st_mode))
            return {current,
                    true,
                    std::uint32_t(st.st_mode & 07777),
                    std::uint32_t(st.st_uid),
                    std::uint32_t(st.st_gid),
                    {}};
        if (!S_ISLNK(st.st_mode)) {
            const std::string kind = kindOf(st.st_mode);
            return refused(links == 0 ? "it is " + kind
                                      : "it is a link to " + current + ", which is " + kind);
        }
        // links counts those already followed, so the 41st is refused; this also ends a circle of
        // links.
        if (links == MaxLinks) return refused("it is a chain of too many links");
        const std::string folder = folderOf(current);
        // stat here, since the folder may itself be reached by a link and the rule needs the real
        // folder's owner and bits.
        struct stat in;
        if (stat(folder.c_str(), &in) != 0) return refused(std::strerror(errno));
        const LinkFacts facts{std::uint32_t(st.st_uid), std::uint32_t(in.st_uid),
                              (in.st_mode & S_ISVTX) != 0, (in.st_mode & S_IWOTH) != 0};
        if (!mayFollowLink(facts, follower))
            return refused("it is a link another user owns in the shared folder " + folder +
                           ", which is not followed");
        std::error_code error;
        const fs::path target = fs::read_symlink(current, error);
        if (error) return refused(error.message());
        // A relative target counts from the folder of the link, not from the working directory:
        // "a/b" pointing to "../c" gives "a/../c".
        current = target.is_absolute() ? target.string() : (fs::path(folder) / target).string();
    }
}

OutputTarget resolveOutput(const std::string& path)
{
    return resolveOutput(path, std::uint32_t(geteuid()));
}

#endif

} // namespace lumaplate::mbm
