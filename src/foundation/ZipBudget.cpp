#include "foundation/ZipBudget.h"

#include <algorithm>
#include <string>

namespace crv::misc {

namespace {

unsigned long long prv_Allowed(const ZipLimits& limits, unsigned long long packed, unsigned long long hardCap)
{
    const unsigned long long byRatio = packed > (~0ull - limits.freeBytes) / std::max(1ull, limits.maxRatio)
        ? ~0ull
        : limits.freeBytes + packed * limits.maxRatio;
    return std::min(byRatio, hardCap);
}

// 10000 as "10,000".
std::string prv_Count(unsigned long long n)
{
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

// A cap in bytes in the largest whole unit: "1 GiB", "16 MiB".
std::string prv_Size(unsigned long long bytes)
{
    const char* units[] = { "bytes", "KiB", "MiB", "GiB", "TiB" };
    int unit = 0;
    while (unit < 4 && bytes >= 1024 && bytes % 1024 == 0) {
        bytes /= 1024;
        ++unit;
    }
    return prv_Count(bytes) + " " + units[unit];
}

} // namespace

ZipBudget::ZipBudget(const ZipLimits& limits, unsigned long long archiveBytes)
    : m_limits(limits)
    , m_archiveBytes(archiveBytes)
{
}

bool ZipBudget::prv_Refuse(const std::string& reason)
{
    m_reason = reason;
    return false;
}

// Which cap an amount of packed bytes allows: the hard one, or the ratio past the free bytes.
std::string ZipBudget::prv_CapText(unsigned long long packed, unsigned long long hardCap, const char* packedWhat) const
{
    if (prv_Allowed(m_limits, packed, ~0ull) >= hardCap)
        return prv_Size(hardCap);
    return prv_Count(m_limits.maxRatio) + " times " + packedWhat + " (past the first " + prv_Size(m_limits.freeBytes)
        + ")";
}

bool ZipBudget::prv_RefuseEntry()
{
    return prv_Refuse(std::string(m_nested > 0 ? "an entry of a package inside it" : "an entry")
        + " unpacks to more than " + prv_CapText(m_entryPacked, m_limits.maxEntryBytes, "its packed size"));
}

bool ZipBudget::StartEntry(long long packedBytes, long long declaredBytes)
{
    if (++m_entries > m_limits.maxEntries)
        return prv_Refuse(std::string(m_nested > 0 ? "the archive and the packages inside it have" : "the archive has")
            + " more than " + prv_Count(m_limits.maxEntries) + " entries");
    // An entry cannot hold more packed bytes than the archive has.
    m_entryPacked
        = packedBytes < 0 ? m_archiveBytes : std::min(static_cast<unsigned long long>(packedBytes), m_archiveBytes);
    m_entryCap = prv_Allowed(m_limits, m_entryPacked, m_limits.maxEntryBytes);
    m_entryBytes = 0;
    if (declaredBytes > 0 && static_cast<unsigned long long>(declaredBytes) > m_entryCap)
        return prv_RefuseEntry();
    return true;
}

bool ZipBudget::Take(size_t bytes)
{
    m_entryBytes += bytes;
    m_totalBytes += bytes;
    if (m_entryBytes > m_entryCap)
        return prv_RefuseEntry();
    if (m_totalBytes > prv_Allowed(m_limits, m_archiveBytes, m_limits.maxTotalBytes))
        return prv_Refuse(
            std::string(m_nested > 0 ? "the archive and the packages inside it unpack" : "the archive unpacks")
            + " to more than " + prv_CapText(m_archiveBytes, m_limits.maxTotalBytes, "its size"));
    return true;
}

} // namespace crv::misc
