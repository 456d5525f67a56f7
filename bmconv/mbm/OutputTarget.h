#pragma once

#include <cstdint>
#include <string>

namespace lumaplate::mbm {

// What the system says of a link and the folder it sits in.
struct LinkFacts
{
    std::uint32_t linkOwner = 0;
    std::uint32_t folderOwner = 0;
    bool folderSticky = false;
    bool folderWritableByAll = false;
};

// False for a link that someone else left in a folder everyone may write and
// only owners may delete from (like /tmp): a file written through it would
// land wherever that user chose. The owner of the folder and the follower's
// own links are trusted, as the kernel's protected_symlinks trusts them.
bool mayFollowLink(const LinkFacts& link, std::uint32_t follower);

// Where a write to a name lands, decided before anything is written.
struct OutputTarget
{
    // The file to replace whole: the name itself, or the regular file its
    // links lead to. Empty when refused.
    std::string path;
    bool exists = false;
    // Of the file replaced, for the new one to keep.
    std::uint32_t mode = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    // Why nothing may be written there ("it is a folder"); empty when it may.
    std::string refusal;
};

// A name that is missing or a regular file is written; a link is followed to the
// regular file it leads to, unless mayFollowLink refuses it. Anything else (a
// folder, a pipe, a device, a dangling link, a link to any of those) is refused
// and left as it is. follower is the user the rule is checked for.
OutputTarget resolveOutput(const std::string& path);
OutputTarget resolveOutput(const std::string& path, std::uint32_t follower);

} // namespace lumaplate::mbm
