#include "app/AdministrationSettings.h"

#include "foundation/MiscPaths.h"

#include <algorithm>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

void AdministrationSettings::AdvanceLogIndex()
{
    const int next = _logIndex + 1;
    _logIndex = (next < 1 || next > kLogFileCount) ? 1 : static_cast<uint16_t>(next);
}

wxString AdministrationSettings::MakeLogFileName(int number)
{
    return wxString::Format("CorvantaLog_%d.log", number);
}

wxString AdministrationSettings::GetLogFileName(bool advance)
{
    if (advance)
        AdvanceLogIndex();
    return MakeLogFileName(_logIndex);
}

wxString AdministrationSettings::prv_LogFilePath(int number)
{
    return crv::misc::GetCrvDocumentsDir(true) + MakeLogFileName(number);
}

wxString AdministrationSettings::GetCurrentLogFilePath(bool rotate)
{
    if (rotate) {
        wxString target = prv_LogFilePath(kLogFileCount);
        for (int n = kLogFileCount - 1; n >= 1; --n) {
            const wxString source = prv_LogFilePath(n);
            if (wxFileName::FileExists(source))
                wxRenameFile(source, target, true);
            target = source;
        }
    }
    return prv_LogFilePath(1);
}

wxString AdministrationSettings::GetNextLogFilePath()
{
    AdvanceLogIndex();
    return prv_LogFilePath(_logIndex);
}

void AdministrationSettings::SetLastOpenedDrill(const wxString& path)
{
    if (path == crv::misc::GetAutoSaveFilePath()) {
        wxLogStatus("AdministrationSettings::SetLastOpenedDrill: Attempting to set autoSave");
        return;
    }
    _recentDrills.erase(std::remove(_recentDrills.begin(), _recentDrills.end(), path), _recentDrills.end());
    _recentDrills.push_back(path);
    while (_recentDrills.size() > kMaxRecentDrills)
        _recentDrills.erase(_recentDrills.begin());
}

wxString AdministrationSettings::GetRecentDrill(size_t n) const
{
    if (n >= _recentDrills.size())
        return wxString();
    return _recentDrills[_recentDrills.size() - 1 - n];
}

wxString AdministrationSettings::GetLastExistingDrill() const
{
    for (size_t n = 0; n < _recentDrills.size(); ++n) {
        const wxString path = GetRecentDrill(n);
        if (wxFileName::FileExists(path))
            return path;
    }
    return wxString();
}

bool AdministrationSettings::operator==(const AdministrationSettings& o) const
{
    return _closedProperly == o._closedProperly && _sendLogs == o._sendLogs && _askToSendLog == o._askToSendLog
        && _logIndex == o._logIndex && _operative == o._operative && _recentDrills == o._recentDrills;
}
