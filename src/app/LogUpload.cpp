#include "app/LogUpload.h"

#include "app/AdministrationSettings.h"
#include "app/GlobalSettings.h"
#include "app/ServiceSettings.h"
#include "platform/web/WebsiteMessage.h"

#include <wx/log.h>
#include <wx/protocol/ftp.h>
#include <wx/wfstream.h>

#include <memory>

wxString LogUpload::MakeRemoteFileName(const wxDateTime& time)
{
    return "CorvantaLog" + time.Format("%Y%m%d%H%M%S") + ".log";
}

wxString LogUpload::MakeRemoteFolder(const wxString& siteFolder)
{
    wxString folder = siteFolder;
    while (folder.StartsWith("/"))
        folder.Remove(0, 1);
    while (folder.EndsWith("/"))
        folder.RemoveLast();
    return "/" + folder + "/html/CorvantaLogs";
}

bool LogUpload::SendLogToServer(bool previousRun)
{
    const ServiceSettings& services = ServiceSettings::Get();
    const wxString host = services.GetLogServerHost();
    if (host.empty()) {
        wxLogStatus("Corvanta::SendLogToServer - the log server is not configured");
        return false;
    }
    GlobalSettings* settings = GlobalSettings::GetInstance();
    if (!settings)
        return false;

    wxFTP ftp;
    ftp.SetUser(services.GetFtpUser());
    ftp.SetPassword(services.GetFtpPassword());
    ftp.SetTimeout(20);
    if (!ftp.Connect(host)) {
        wxLogError("Couldn't connect to %s with ftp", host);
        return false;
    }
    const wxString remoteName = MakeRemoteFileName(wxDateTime::Now());

    const wxString mailScript = services.GetMailScriptUrl();
    if (mailScript.empty()) {
        wxLogStatus("Corvanta::SendLogToServer - the mail script is not configured");
    } else {
        try {
            wxLogDebug("emailOnLog.php result: %s", crv::misc::GetMessageFromWebsite(mailScript));
        } catch (const crv::website_error& e) {
            wxLogError("Sending email failed: %s", e.what());
        }
    }

    if (!ftp.ChDir(MakeRemoteFolder(services.GetLogServerFolder()))) {
        wxLogError("Corvanta::SendLogToServer - cannot enter the log folder on %s", host);
        return false;
    }
    AdministrationSettings* admin = settings->GetAdministrationSettings();
    const wxString localPath = previousRun ? admin->GetNextLogFilePath() : admin->GetCurrentLogFilePath(false);
    wxFileInputStream local(localPath);
    if (!local.IsOk()) {
        wxLogError("Failed to open %s", localPath);
        return false;
    }
    ftp.SetBinary();
    std::unique_ptr<wxOutputStream> remote(ftp.GetOutputStream(remoteName));
    if (!remote) {
        wxLogError("Corvanta::SendLogToServer - the server refused %s", remoteName);
        return false;
    }
    local.Read(*remote);
    // A copy that broke off part-way is not a sent log.
    const bool complete = local.GetLastError() == wxSTREAM_EOF && remote->GetLastError() == wxSTREAM_NO_ERROR;
    remote.reset();
    if (!complete) {
        wxLogError("Corvanta::SendLogToServer - the upload of %s broke off", remoteName);
        return false;
    }
    wxLogStatus("Wrote Log to server successfully. %s", remoteName);
    return true;
}
