/*
 * Prints an MBM file's fields as text while MbmReader parses them, then test-decodes the bitmaps.
 * run() passes an MbmDump to the reader as its sink, so the constructor call itself produces the
 * field lines, through section() and field(). The loop after it runs only when the whole layout
 * was accepted, and the decoded pixels are thrown away.
 */
#include "MbmDump.h"

#include "MbmReader.h"

#include <cstdio>

namespace lumaplate::mbm {

void MbmDump::section(std::string_view title)
{
    m_out << title << '\n';
}

void MbmDump::field(std::uint64_t offset, std::uint64_t size, std::string_view name,
                    std::uint64_t value, std::string_view note)
{
    char line[160];
    // The last column shows the low 32 bits as signed, so 0xFFFFFFFF reads as -1.
    std::snprintf(line, sizeof line, "  @%-8llu %llu  %-24.*s 0x%08llX %11lld", //
                  static_cast<unsigned long long>(offset), static_cast<unsigned long long>(size),
                  int(name.size()), name.data(), static_cast<unsigned long long>(value),
                  static_cast<long long>(static_cast<std::int32_t>(value)));
    m_out << line;
    if (!note.empty()) m_out << "  " << note;
    m_out << '\n';
}

void MbmDump::run(std::span<const std::uint8_t> file, const std::string& name, std::ostream& out)
{
    out << name << ": " << file.size() << " bytes\n";
    MbmDump sink(out);
    const MbmReader reader(file, name, &sink);
    const auto& records = reader.bitmaps();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const BitmapRecord& r = records[i];
        // The reader has refused unknown depths and compressions by now, so neither pointer is
        // null.
        out << "bitmap " << i << " data\n  @" << r.dataOffset << ' ' << r.dataLength << " bytes, "
            << r.mode->name << ", " << findCompression(r.header.compression)->name << ", "
            << r.pixelBytes << " bytes decoded";
        try {
            reader.pixels(i);
        } catch (...) {
            out << ": FAILED" << std::endl; // the caller reports the fault itself
            throw;
        }
        out << ": ok\n";
    }
}

} // namespace lumaplate::mbm
