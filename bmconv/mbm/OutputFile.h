#pragma once

#include <cstdio>
#include <streambuf>
#include <string>

namespace lumaplate::mbm {

// A new file to write through a std::ostream, which also keeps the system's
// reason for the first failure (a full disk, a read-only folder) that a
// std::ofstream loses, so the message can say why.
class OutputFile : public std::streambuf
{
public:
    explicit OutputFile(const std::string& path);
    ~OutputFile() override;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    // Writes out what is buffered and closes; false when that or an earlier
    // write failed.
    bool close();
    // The system's reason for the first failure; empty while there was none.
    const std::string& failure() const { return m_failure; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir,
                     std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
    int sync() override;

private:
    void fail();

    std::FILE* m_file = nullptr;
    std::string m_failure;
};

} // namespace lumaplate::mbm
