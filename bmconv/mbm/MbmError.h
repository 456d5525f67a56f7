#pragma once

#include <stdexcept>
#include <string>

namespace lumaplate::mbm {

// What went wrong, coarse enough to pick an exit status from; the message
// says the rest (file, field, byte offset).
enum class ErrorKind {
    BadArgument = 2,
    FileMissing = 3,
    BadSource = 4,
    BadDestination = 5,
    CountMismatch = 7,
    UnknownCompression = 9,
    Decompression = 11,
    InvalidMode = 12,
};

class MbmError : public std::runtime_error
{
public:
    MbmError(ErrorKind kind, const std::string& message) : std::runtime_error(message), m_kind(kind)
    {
    }
    ErrorKind kind() const { return m_kind; }

private:
    ErrorKind m_kind;
};

} // namespace lumaplate::mbm
