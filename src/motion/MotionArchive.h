#pragma once
// What the motion records need when they are read: the drill's version, which selects the old record layouts, and
// the refusal of records newer than this program.

#include <boost/archive/archive_exception.hpp>

#include <wx/log.h>

#include <cstdint>
#include <cstring>

namespace crv::motion {

// Drills from this version on hold the current layouts of the motion paths.
constexpr float kCurrentLayoutVersion = 0.9f;

// The drill version of the set list (0.9 in a new drill).
float DrillVersion();
// True when the drill being read holds the layouts older than kCurrentLayoutVersion.
inline bool IsOldLayout()
{
    // Tolerant of a version stored through a wider or narrower float.
    return DrillVersion() < kCurrentLayoutVersion - 1e-5f;
}

// Boost reads a record of a newer class version without complaint; its layout is unknown, so reading on would put
// the archive out of step. Refuse it as the archive library's own unsupported-version error.
inline void RefuseNewerVersion(unsigned int stored, unsigned int current, const char* className)
{
    if (stored <= current)
        return;
    wxLogError("%s: record of class version %u is newer than this program's %u", className, stored, current);
    throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version, className);
}

// The same float, bit for bit: a compact record may stand for a value only when reading it back gives exactly
// that value (0 == -0 and NaN != NaN would lose or refuse what the full record keeps).
inline bool SameBits(float a, float b)
{
    uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

} // namespace crv::motion
