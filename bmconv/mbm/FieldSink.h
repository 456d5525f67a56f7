#pragma once

#include <cstdint>
#include <string_view>

namespace lumaplate::mbm {

// Told about every field as the reader meets it; the dump prints them.
class FieldSink
{
public:
    virtual ~FieldSink() = default;
    virtual void section(std::string_view title) = 0;
    virtual void field(std::uint64_t offset, std::uint64_t size, std::string_view name,
                       std::uint64_t value, std::string_view note) = 0;
};

} // namespace lumaplate::mbm
