#include "SystemFiles.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace lumaplate::mbm {

#ifdef _WIN32

namespace {

// Names on the command line arrive in the ANSI code page, as the C library
// opens them; the wide calls want them in UTF-16.
std::wstring wide(const std::string& name)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, name.data(), int(name.size()), nullptr, 0);
    std::wstring out(std::size_t(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, name.data(), int(name.size()), out.data(), length);
    return out;
}

std::string systemMessage(DWORD error)
{
    char text[512] = {};
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, text, sizeof text, nullptr);
    std::string out(text, length);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == '.'))
        out.pop_back();
    return out.empty() ? "system error " + std::to_string(error) : out;
}

} // namespace

std::string SystemFiles::replace(const std::string& from, const std::string& to)
{
    // The C library's rename refuses an existing target here.
    if (MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING)) return {};
    return systemMessage(GetLastError());
}

bool SystemFiles::exchange(const std::string&, const std::string&)
{
    errno = ENOSYS;
    return false;
}

std::int64_t SystemFiles::seek(std::FILE* file, std::int64_t offset, int whence)
{
    if (_fseeki64(file, offset, whence) != 0) return -1;
    return _ftelli64(file);
}

std::size_t SystemFiles::nameLimit(const std::string&)
{
    return 255;
}

void SystemFiles::keepOwnerAndMode(const std::string&, std::uint32_t, std::uint32_t, std::uint32_t)
{
}

std::uint64_t SystemFiles::processId()
{
    return GetCurrentProcessId();
}

bool SystemFiles::processRuns(std::uint64_t id)
{
    if (id > 0xFFFFFFFFu) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(id));
    if (!process) return GetLastError() != ERROR_INVALID_PARAMETER; // denied: it exists
    DWORD code = 0;
    const bool runs = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
    CloseHandle(process);
    return runs;
}

#else

std::string SystemFiles::replace(const std::string& from, const std::string& to)
{
    if (std::rename(from.c_str(), to.c_str()) == 0) return {};
    return std::strerror(errno);
}

bool SystemFiles::exchange(const std::string& a, const std::string& b)
{
#ifdef RENAME_EXCHANGE
    return renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
#else
    errno = ENOSYS;
    return false;
#endif
}

std::int64_t SystemFiles::seek(std::FILE* file, std::int64_t offset, int whence)
{
    if (fseeko(file, off_t(offset), whence) != 0) return -1;
    return std::int64_t(ftello(file));
}

std::size_t SystemFiles::nameLimit(const std::string& folder)
{
    const long limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? std::size_t(limit) : 255;
}

void SystemFiles::keepOwnerAndMode(const std::string& path, std::uint32_t mode, std::uint32_t owner,
                                   std::uint32_t group)
{
    // The owner first: changing it clears the set-user bits the mode may carry.
    // Only root may give a file away; others keep what they may (the group).
    if (chown(path.c_str(), uid_t(owner), gid_t(group)) != 0 &&
        chown(path.c_str(), uid_t(-1), gid_t(group)) != 0) {
        // Another group than the old file's: its members were never given the file.
        mode &= ~std::uint32_t(S_ISUID | S_ISGID | S_IRWXG);
    }
    (void)chmod(path.c_str(), mode_t(mode));
}

std::uint64_t SystemFiles::processId()
{
    return std::uint64_t(getpid());
}

bool SystemFiles::processRuns(std::uint64_t id)
{
    // Ids that kill() would read as a process group or every process.
    if (id == 0 || id > std::uint64_t(INT32_MAX)) return false;
    return kill(pid_t(id), 0) == 0 || errno == EPERM;
}

#endif

} // namespace lumaplate::mbm
