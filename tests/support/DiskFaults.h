#pragma once
// Disk failures for the savers' tests: a file size limit that makes every write past it fail as on a full disk,
// and the safe-save helper's own write and rename failures.

#include "foundation/SafeSave.h"

#include <csignal>
#include <sys/resource.h>

namespace crvtest {

// While one lives, no file of this process can grow past bytes: writes beyond fail (EFBIG) like a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit { bytes, m_old.rlim_max };
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old {};
    void (*m_oldSignal)(int) = nullptr;
};

// While one lives, safe saves fail as the faults say.
class SaveFaults {
public:
    explicit SaveFaults(const crv::misc::SafeSave::Faults& faults) { crv::misc::SafeSave::SetFaultsForTesting(faults); }
    ~SaveFaults() { crv::misc::SafeSave::SetFaultsForTesting(crv::misc::SafeSave::Faults()); }
    SaveFaults(const SaveFaults&) = delete;
    SaveFaults& operator=(const SaveFaults&) = delete;

    static crv::misc::SafeSave::Faults FullDiskAfter(long long bytes)
    {
        crv::misc::SafeSave::Faults f;
        f.failWriteAfter = bytes;
        return f;
    }
    static crv::misc::SafeSave::Faults FailingRename()
    {
        crv::misc::SafeSave::Faults f;
        f.failRename = true;
        return f;
    }
};

} // namespace crvtest
