#include "foundation/ZipBudget.h"

#include <algorithm>

namespace crv::misc {

namespace {

unsigned long long prv_Allowed(const ZipLimits& limits, unsigned long long packed, unsigned long long hardCap)
{
    const unsigned long long byRatio = packed > (~0ull - limits.freeBytes) / std::max(1ull, limits.maxRatio)
        ? ~0ull
        : limits.freeBytes + packed * limits.maxRatio;
    return std::min(byRatio, hardCap);
}

} // namespace

ZipBudget::ZipBudget(const ZipLimits& limits, unsigned long long archiveBytes)
    : m_limits(limits)
    , m_archiveBytes(archiveBytes)
{
}

bool ZipBudget::prv_Refuse(const char* reason)
{
    m_reason = reason;
    return false;
}

bool ZipBudget::StartEntry(long long packedBytes, long long declaredBytes)
{
    if (++m_entries > m_limits.maxEntries)
        return prv_Refuse("the archive has too many entries");
    // An entry cannot hold more packed bytes than the archive has.
    const unsigned long long packed
        = packedBytes < 0 ? m_archiveBytes : std::min(static_cast<unsigned long long>(packedBytes), m_archiveBytes);
    m_entryCap = prv_Allowed(m_limits, packed, m_limits.maxEntryBytes);
    m_entryBytes = 0;
    if (declaredBytes > 0 && static_cast<unsigned long long>(declaredBytes) > m_entryCap)
        return prv_Refuse("an entry unpacks to more than an archive of this size may hold");
    return true;
}

bool ZipBudget::Take(size_t bytes)
{
    m_entryBytes += bytes;
    m_totalBytes += bytes;
    if (m_entryBytes > m_entryCap)
        return prv_Refuse("an entry unpacks to more than an archive of this size may hold");
    if (m_totalBytes > prv_Allowed(m_limits, m_archiveBytes, m_limits.maxTotalBytes))
        return prv_Refuse("the archive unpacks to more than an archive of this size may hold");
    return true;
}

} // namespace crv::misc
