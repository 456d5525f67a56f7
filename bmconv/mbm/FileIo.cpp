#include "FileIo.h"

#include "Limits.h"
#include "MbmError.h"
#include "OutputFile.h"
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
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%s%llu-%08x%04x%s", kTemporaryMark,
                  static_cast<unsigned long long>(SystemFiles::processId()), seed,
                  (counter++) & 0xFFFFu, kTemporaryEnd);
    return path + suffix;
}

// The owner's process id when `name` is a temporary of ours for `target`
// (both without their folder), else 0.
std::uint64_t ownerOf(const std::string& name, const std::string& target)
{
    const std::string head = target + kTemporaryMark;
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
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const std::string targetName = target.filename().string();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::uint64_t owner = ownerOf(it->path().filename().string(), targetName);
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
    removeStaleTemporaries(path);
    const std::string temporary = temporaryNameFor(path);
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
    reached("written");
    if (how == Replace::Swap && SystemFiles::exchange(temporary, path)) {
        reached("swapped");
        std::error_code ignored;
        fs::remove(temporary, ignored); // a kill before this leaves a stale temporary
        return;
    }
    const std::string failure = SystemFiles::replace(temporary, path);
    if (!failure.empty()) {
        discard();
        failWrite(path, failure);
    }
}

} // namespace lumaplate::mbm
