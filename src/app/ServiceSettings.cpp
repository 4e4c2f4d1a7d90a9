#include "app/ServiceSettings.h"

#include "foundation/MiscPaths.h"
#include "foundation/SafeSave.h"

#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <vector>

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
    RemoveOldTemporaries();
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
    // Kept in memory only: the safe save writes the file, so a crash or a full disk leaves the old one whole.
    wxFileConfig config(wxEmptyString, wxEmptyString, wxEmptyString, wxEmptyString, 0);
    const wxString* fields[]
        = { &m_updateApiUrl, &m_logServerHost, &m_logServerFolder, &m_mailScriptUrl, &m_ftpUser, &m_ftpPassword };
    for (size_t i = 0; i < WXSIZEOF(kKeys); ++i)
        config.Write(kKeys[i], *fields[i]);
    config.Write("FtpAllowPlain", m_ftpAllowPlain);
    crv::misc::SafeSave save(path);
    // The file holds the log server's password: only its owner may read it.
    save.SetMode(0600);
    // A failure reaches the user through the safe save's notice.
    const bool written = save.IsOk() && config.Save(save.Stream(), wxConvUTF8) && save.IsOk() && save.Commit();
    if (!written)
        wxLogError("ServiceSettings::Save cannot write %s", path);
    return written;
}

void ServiceSettings::RemoveOldTemporaries()
{
    // The toolkit's config file saved through a temporary file of its own ("services.ini" and six characters)
    // that a crash left behind; the safe save's own leftovers are removed with the others at start-up.
    const wxFileName file(GetFilePath());
    wxDir dir(file.GetPath());
    if (!dir.IsOpened())
        return;
    const wxString stem = file.GetFullName();
    std::vector<wxString> found;
    wxString name;
    for (bool more = dir.GetFirst(&name, stem + "??????", wxDIR_FILES | wxDIR_HIDDEN); more; more = dir.GetNext(&name))
        found.push_back(file.GetPathWithSep() + name);
    for (const wxString& leftover : found)
        wxRemoveFile(leftover);
}
