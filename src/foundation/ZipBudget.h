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
    // Far more files than a show archive brings: every file costs the import a flush and a question on the way.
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
    // Why the last StartEntry or Take said no, naming the cap in words ("the archive has more than 10,000
    // entries").
    const std::string& GetReason() const { return m_reason; }
    // While the archive's nested packages are unpacked (or checked) on this budget, a refusal says so.
    void EnterNested() { ++m_nested; }
    void LeaveNested() { --m_nested; }

private:
    bool prv_Refuse(const std::string& reason);
    bool prv_RefuseEntry();
    std::string prv_CapText(unsigned long long packed, unsigned long long hardCap, const char* packedWhat) const;

    ZipLimits m_limits;
    unsigned long long m_archiveBytes = 0;
    unsigned long long m_entryPacked = 0;
    unsigned long long m_entryCap = 0;
    unsigned long long m_entryBytes = 0;
    unsigned long long m_totalBytes = 0;
    size_t m_entries = 0;
    int m_nested = 0;
    std::string m_reason;
};

} // namespace crv::misc
