#include "FileIo.h"

#include "Limits.h"
#include "MbmError.h"
#include "OutputFile.h"
#include "OutputTarget.h"
#include "SystemFiles.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace lumaplate::mbm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTemporaryMark = ".bmconv-";
constexpr const char* kTemporaryEnd = ".tmp";

// The longest suffix temporaryNameFor adds: the mark, a 64-bit process id,
// a dash, twelve hex digits and the end.
constexpr std::size_t kLongestSuffix = 8 + 20 + 1 + 12 + 4;

// The start of every temporary name of a target: the target's name, cut
// (at a whole character) where the name with the longest suffix would not fit
// in the folder's name limit, then the mark.
std::string temporaryHead(const std::string& targetName, std::size_t nameLimit)
{
    std::string head = targetName;
    const std::size_t room = nameLimit > kLongestSuffix ? nameLimit - kLongestSuffix : 1;
    if (head.size() > room) {
        std::size_t cut = room;
        while (cut > 1 && (static_cast<unsigned char>(head[cut]) & 0xC0) == 0x80)
            --cut;
        head.resize(cut);
    }
    return head + kTemporaryMark;
}

std::string folderOf(const fs::path& target)
{
    return target.has_parent_path() ? target.parent_path().string() : std::string(".");
}

// One random seed per run and a counter: an unpack of many small pictures
// asks the system for randomness once, not once per file. The process id
// tells a later run whether the file's owner still runs.
std::string temporaryNameFor(const std::string& path)
{
    static const unsigned seed = [] {
        std::random_device random;
        return unsigned(random());
    }();
    static std::atomic<unsigned> counter{0};
    const fs::path target(path);
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%llu-%08x%04x%s",
                  static_cast<unsigned long long>(SystemFiles::processId()), seed,
                  (counter++) & 0xFFFFu, kTemporaryEnd);
    const std::string name =
        temporaryHead(target.filename().string(), SystemFiles::nameLimit(folderOf(target))) +
        suffix;
    return target.has_parent_path() ? (target.parent_path() / name).string() : name;
}

// The owner's process id when `name` is a temporary of ours with that head
// (both without their folder), else 0.
std::uint64_t ownerOf(const std::string& name, const std::string& head)
{
    const std::string tail = kTemporaryEnd;
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return 0;
    const std::string middle = name.substr(head.size(), name.size() - head.size() - tail.size());
    const std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 10 ||
        middle.find_first_not_of("0123456789") != dash ||
        middle.find_first_not_of("0123456789abcdef", dash + 1) != std::string::npos)
        return 0;
    return std::stoull(middle.substr(0, dash));
}

// Temporaries of the same target left by runs that were killed; a run that
// still goes on keeps its own. One with our own id is stale too: an ended
// process had the id before us, and ours is not made yet.
void removeStaleTemporaries(const std::string& path)
{
    const std::uint64_t self = SystemFiles::processId();
    const fs::path target(path);
    const std::string folder = folderOf(target);
    const std::string head =
        temporaryHead(target.filename().string(), SystemFiles::nameLimit(folder));
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::uint64_t owner = ownerOf(it->path().filename().string(), head);
        if (owner != 0 && (owner == self || !SystemFiles::processRuns(owner))) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

FileIo::StepHook stepHook = nullptr;

void reached(const char* step)
{
    if (stepHook) stepHook(step);
}

[[noreturn]] void failWrite(const std::string& path, const std::string& why)
{
    throw MbmError(ErrorKind::BadDestination,
                   path + ": cannot write the file: " + (why.empty() ? "the write failed" : why));
}

} // namespace

std::vector<std::uint8_t> FileIo::read(const std::string& path)
{
    std::uint64_t size = 0;
    std::ifstream in = open(path, size);
    std::vector<std::uint8_t> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
        throw MbmError(ErrorKind::BadSource, path + ": cannot read the file");
    return bytes;
}

std::ifstream FileIo::open(const std::string& path, std::uint64_t& size)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) throw MbmError(ErrorKind::FileMissing, path + ": file does not exist");
    if (!fs::is_regular_file(status))
        throw MbmError(ErrorKind::BadSource, path + ": not a regular file");
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff end = in ? std::streamoff(in.tellg()) : -1;
    if (end < 0) throw MbmError(ErrorKind::BadSource, path + ": cannot read the file");
    size = std::uint64_t(end);
    if (size > kMaxFileBytes)
        throw MbmError(ErrorKind::BadSource, path + ": file of " + std::to_string(size) +
                                                 " bytes exceeds the limit of " +
                                                 std::to_string(kMaxFileBytes));
    in.seekg(0);
    return in;
}

void FileIo::setStepHook(StepHook hook)
{
    stepHook = hook;
}

void FileIo::writeReplacing(const std::string& path, std::span<const std::uint8_t> bytes)
{
    writeReplacing(path, [&](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    });
}

void FileIo::writeReplacing(const std::string& path,
                            const std::function<void(std::ostream&)>& produce, Replace how)
{
    // A link is followed to the file it names, which is replaced whole; a folder,
    // a pipe or a device under the name is never moved or deleted.
    const OutputTarget target = resolveOutput(path);
    if (!target.refusal.empty()) failWrite(path, target.refusal);
    const std::string& where = target.path;
    removeStaleTemporaries(where);
    const std::string temporary = temporaryNameFor(where);
    OutputFile file(temporary);
    if (!file.isOpen()) failWrite(path, file.failure());
    const auto discard = [&] {
        file.close();
        std::error_code ignored;
        fs::remove(temporary, ignored);
    };
    reached("created");
    try {
        std::ostream out(&file);
        produce(out);
        if (!out) failWrite(path, file.failure());
    } catch (...) {
        // The writers say which bitmap failed; the system says why.
        const std::string failure = file.failure();
        discard();
        if (!failure.empty()) failWrite(path, failure);
        throw;
    }
    if (!file.close()) {
        const std::string failure = file.failure();
        discard();
        failWrite(path, failure);
    }
    if (target.exists)
        SystemFiles::keepOwnerAndMode(temporary, target.mode, target.owner, target.group);
    reached("written");
    if (how == Replace::Swap && SystemFiles::exchange(temporary, where)) {
        reached("swapped");
        std::error_code ignored;
        fs::remove(temporary, ignored); // a kill before this leaves a stale temporary
        return;
    }
    const std::string failure = SystemFiles::replace(temporary, where);
    if (!failure.empty()) {
        discard();
        failWrite(path, failure);
    }
}

} // namespace lumaplate::mbm
