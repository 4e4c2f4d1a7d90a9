#pragma once
// Caps on what unpacking one archive may produce, counted while the entries stream, so that a small crafted
// archive (a zip bomb) can fill neither the disk nor the memory.

#include <cstddef>
#include <string>

namespace crv::misc {

struct ZipLimits {
    unsigned long long maxEntryBytes = 1ull << 30; // one entry, unpacked
    unsigned long long maxTotalBytes = 4ull << 30; // every entry together
    // Unpacked bytes an entry (or the archive) may always have; past them the ratio below counts.
    unsigned long long freeBytes = 16ull << 20;
    unsigned long long maxRatio = 100; // unpacked bytes per packed byte
    // Far more files than a show archive brings; each unpacked file is flushed to the disk on its own, so an
    // archive of a hundred thousand empty entries would hold the import for minutes.
    size_t maxEntries = 10000;
};

class ZipBudget {
public:
    ZipBudget(const ZipLimits& limits, unsigned long long archiveBytes);

    // A new entry of packedBytes packed bytes (below 0: unknown) that says it unpacks to declaredBytes (below
    // 0: unknown). False when the entry is one too many or declares more than it may have.
    bool StartEntry(long long packedBytes, long long declaredBytes);
    // Counts bytes more of the current entry; false once a cap is passed.
    bool Take(size_t bytes);
    // Why the last StartEntry or Take said no.
    const std::string& GetReason() const { return m_reason; }

private:
    bool prv_Refuse(const char* reason);

    ZipLimits m_limits;
    unsigned long long m_archiveBytes = 0;
    unsigned long long m_entryCap = 0;
    unsigned long long m_entryBytes = 0;
    unsigned long long m_totalBytes = 0;
    size_t m_entries = 0;
    std::string m_reason;
};

} // namespace crv::misc
