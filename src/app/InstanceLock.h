#pragma once
// The lock that tells a second running copy of the program: the toolkit's single-instance checker, taken on a
// worker. Taking it writes the lock file and flushes it to disk, which on a busy disk keeps the caller waiting
// tens of milliseconds; the answer is needed only once the window is up. The lock file is the toolkit's own, so
// copies of older builds and this one still see each other.

#include "foundation/HeldLogWork.h"

#include <wx/defs.h>
#include <wx/snglinst.h>
#include <wx/string.h>

#include <memory>

namespace crv {

class InstanceLock {
public:
    // Starts taking the lock named name in folder (the toolkit's default: the home folder) at once.
    InstanceLock(const wxString& name, const wxString& folder);
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Whether another running process holds the lock; waits until the lock is taken, whose messages (a lock file
    // that cannot be written) are logged on this thread then. A lock that could not be taken says no.
    bool IsAnotherRunning();

private:
    std::unique_ptr<wxSingleInstanceChecker> m_checker; // set by the worker, read once it is done
    HeldLogWork m_taking; // last, so it is waited for before the checker (and its lock file) goes
};

} // namespace crv
