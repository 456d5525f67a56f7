#include "FileIo.h"

#include "Limits.h"
#include "MbmError.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace lumaplate::mbm {
namespace {

namespace fs = std::filesystem;

// One random seed per run and a counter: an unpack of many small pictures
// asks the system for randomness once, not once per file.
std::string temporaryNameFor(const std::string& path)
{
    static const unsigned seed = [] {
        std::random_device random;
        return unsigned(random());
    }();
    static std::atomic<unsigned> counter{0};
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x%04x.tmp", seed, (counter++) & 0xFFFFu);
    return path + suffix;
}

[[noreturn]] void failWrite(const std::string& path, const std::string& why)
{
    throw MbmError(ErrorKind::BadDestination, path + ": cannot write: " + why);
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

void FileIo::writeReplacing(const std::string& path, std::span<const std::uint8_t> bytes)
{
    writeReplacing(path, [&](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    });
}

void FileIo::writeReplacing(const std::string& path,
                            const std::function<void(std::ostream&)>& produce, Replace how)
{
    const std::string temporary = temporaryNameFor(path);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) failWrite(path, "cannot create " + temporary);
        try {
            produce(out);
        } catch (...) {
            out.close();
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw;
        }
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            failWrite(path, "writing " + temporary + " failed");
        }
    }
    std::error_code error;
    if (how == Replace::RemoveFirst) fs::remove(path, error); // a failure shows in the rename below
    fs::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        failWrite(path, error.message());
    }
}

} // namespace lumaplate::mbm
