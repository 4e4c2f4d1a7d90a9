#include "app/InstanceLock.h"

namespace crv {

InstanceLock::InstanceLock(const wxString& name, const wxString& folder)
    : m_taking([this, name, folder] {
        auto checker = std::make_unique<wxSingleInstanceChecker>();
        // The folder is given, so the worker does not look the home folder up in the user database.
        checker->Create(name, folder);
        m_checker = std::move(checker);
    })
{
}

bool InstanceLock::IsAnotherRunning()
{
    m_taking.Wait();
    return m_checker && m_checker->IsAnotherRunning();
}

} // namespace crv
