#include "app/ServiceSettings.h"

#include "foundation/MiscPaths.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

namespace {
const char* const kKeys[]
    = { "TN_API_URL", "LogServerHost", "LogServerFolder", "MailScriptUrl", "FtpUser", "FtpPassword" };
} // namespace

ServiceSettings& ServiceSettings::Get()
{
    static ServiceSettings* settings = [] {
        auto* s = new ServiceSettings();
        s->Load();
        return s;
    }();
    return *settings;
}

wxString ServiceSettings::GetFilePath()
{
    return crv::misc::GetUserDataDir(true) + "services.ini";
}

void ServiceSettings::Clear()
{
    *this = ServiceSettings();
}

void ServiceSettings::Load()
{
    Clear();
    const wxString path = GetFilePath();
    if (!wxFileName::FileExists(path))
        return;
    wxFileInputStream in(path);
    if (!in.IsOk()) {
        wxLogWarning("ServiceSettings::Load cannot read %s", path);
        return;
    }
    wxFileConfig config(in);
    wxString* fields[]
        = { &m_updateApiUrl, &m_logServerHost, &m_logServerFolder, &m_mailScriptUrl, &m_ftpUser, &m_ftpPassword };
    for (size_t i = 0; i < WXSIZEOF(kKeys); ++i)
        config.Read(kKeys[i], fields[i]);
    config.Read("FtpAllowPlain", &m_ftpAllowPlain, false);
}

bool ServiceSettings::Save() const
{
    const wxString path = GetFilePath();
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL);
    wxFileConfig config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    // The file holds the log server's password: only its owner may read it.
    config.SetUmask(0077);
    const wxString* fields[]
        = { &m_updateApiUrl, &m_logServerHost, &m_logServerFolder, &m_mailScriptUrl, &m_ftpUser, &m_ftpPassword };
    for (size_t i = 0; i < WXSIZEOF(kKeys); ++i)
        config.Write(kKeys[i], *fields[i]);
    config.Write("FtpAllowPlain", m_ftpAllowPlain);
    if (!config.Flush()) {
        wxLogError("ServiceSettings::Save cannot write %s", path);
        return false;
    }
    return true;
}
