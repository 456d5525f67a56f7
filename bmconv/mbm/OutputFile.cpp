/*
 * Passes stream output to a C FILE and remembers why it first failed. It sets up no put area, so
 * characters arrive through overflow() and xsputn(), and buffering is left to the FILE. Once
 * m_failure is set, further writes, seeks and flushes are refused.
 */
#include "OutputFile.h"

#include "SystemFiles.h"

#include <cerrno>
#include <cstring>

namespace lumaplate::mbm {

OutputFile::OutputFile(const std::string& path)
{
    // Cleared so that fail() cannot pick up an old error number.
    errno = 0;
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        fail();
        return;
    }
    // Fewer system calls for the row-by-row writers.
    std::setvbuf(m_file, nullptr, _IOFBF, 1 << 16);
}

OutputFile::~OutputFile()
{
    // The result is dropped here; call close() first to learn whether the last buffered bytes got
    // out.
    if (m_file) std::fclose(m_file);
}

bool OutputFile::close()
{
    if (!m_file) return false;
    errno = 0;
    if (std::fclose(m_file) != 0) fail();
    // The FILE is gone even when fclose() fails, so the destructor must not close it again.
    m_file = nullptr;
    return m_failure.empty();
}

void OutputFile::fail()
{
    if (!m_failure.empty()) return;
    // Needs some text in either case, since an empty m_failure means success to the other methods.
    m_failure = errno != 0 ? std::strerror(errno) : "the system gave no reason";
}

OutputFile::int_type OutputFile::overflow(int_type c)
{
    // An end-of-file argument carries no character to write and counts as success.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize OutputFile::xsputn(const char* s, std::streamsize n)
{
    if (!m_file || !m_failure.empty()) return 0;
    errno = 0;
    const std::size_t written = std::fwrite(s, 1, std::size_t(n), m_file);
    if (written != std::size_t(n)) fail();
    return std::streamsize(written);
}

OutputFile::pos_type OutputFile::seekoff(off_type offset, std::ios_base::seekdir dir,
                                         std::ios_base::openmode)
{
    if (!m_file || !m_failure.empty()) return pos_type(off_type(-1));
    const int whence = dir == std::ios_base::beg   ? SEEK_SET
                       : dir == std::ios_base::end ? SEEK_END
                                                   : SEEK_CUR;
    errno = 0;
    const std::int64_t at = SystemFiles::seek(m_file, std::int64_t(offset), whence);
    if (at < 0) fail();
    return pos_type(off_type(at));
}

OutputFile::pos_type OutputFile::seekpos(pos_type position, std::ios_base::openmode which)
{
    return seekoff(off_type(position), std::ios_base::beg, which);
}

int OutputFile::sync()
{
    if (!m_file || !m_failure.empty()) return -1;
    errno = 0;
    if (std::fflush(m_file) != 0) fail();
    return m_failure.empty() ? 0 : -1;
}

} // namespace lumaplate::mbm
