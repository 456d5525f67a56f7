#pragma once

#include "FieldSink.h"

#include <cstdint>
#include <ostream>
#include <span>
#include <string>

namespace lumaplate::mbm {

// Prints every field of an MBM file with its byte offset, then checks that
// each bitmap's data decodes. A fault is thrown after the fields read so far
// have been printed, so the dump shows where the file goes wrong.
class MbmDump : public FieldSink
{
public:
    explicit MbmDump(std::ostream& out) : m_out(out) {}

    static void run(std::span<const std::uint8_t> file, const std::string& name, std::ostream& out);

    void section(std::string_view title) override;
    void field(std::uint64_t offset, std::uint64_t size, std::string_view name, std::uint64_t value,
               std::string_view note) override;

private:
    std::ostream& m_out;
};

} // namespace lumaplate::mbm
