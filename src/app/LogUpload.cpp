#include "app/LogUpload.h"

#include "app/AdministrationSettings.h"
#include "app/DialogAskToSendLog.h"
#include "app/GlobalSettings.h"
#include "app/ServiceSettings.h"
#include "platform/web/FtpUpload.h"
#include "platform/web/WebsiteMessage.h"

#include <wx/file.h>
#include <wx/log.h>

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

bool LogUpload::IsConfigured()
{
    return !ServiceSettings::Get().GetLogServerHost().empty();
}

void LogUpload::OfferPreviousRunLog(wxWindow* parent)
{
    if (!IsConfigured()) {
        wxLogStatus("LogUpload::OfferPreviousRunLog - sending logs is not configured; nothing is asked or sent");
        return;
    }
    GlobalSettings* settings = GlobalSettings::GetInstance();
    if (!settings)
        return;
    AdministrationSettings* admin = settings->GetAdministrationSettings();
    if (admin->GetAskToSendLog()) {
        const int result = DialogAskToSendLog::Ask(parent, true);
        admin->SetSendLogs(result == DialogAskToSendLog::RESULT_SEND);
        settings->Save();
    } else {
        wxLogStatus("User does not want to be asked if the logs should be sent or not");
    }
    // Send-logs is set only by the user's own "Send" (here or in the options), so this is never unasked.
    if (admin->GetSendLogs()) {
        if (!SendLogToServer(true))
            wxLogError("DrillFrame::OnInit Logs could not be sent to server.");
    } else {
        wxLogStatus("User does not want logs to be sent");
    }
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

    crv::misc::FtpAccount account;
    account.host = host;
    account.user = services.GetFtpUser();
    account.password = services.GetFtpPassword();
    account.allowPlain = services.GetFtpAllowPlain();
    crv::misc::FtpSession ftp;
    wxString error;
    if (!ftp.Connect(account, &error)) {
        wxLogError("Couldn't connect to %s with ftp", host);
        wxLogDebug("Corvanta::SendLogToServer - %s", error);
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

    if (!ftp.ChangeDir(MakeRemoteFolder(services.GetLogServerFolder()), &error)) {
        wxLogError("Corvanta::SendLogToServer - cannot enter the log folder on %s: %s", host, error);
        return false;
    }
    AdministrationSettings* admin = settings->GetAdministrationSettings();
    const wxString localPath = previousRun ? admin->GetNextLogFilePath() : admin->GetCurrentLogFilePath(false);
    if (!wxFile::Access(localPath, wxFile::read)) {
        wxLogError("Failed to open %s", localPath);
        return false;
    }
    // A copy that broke off part-way or that the server did not confirm is not a sent log.
    if (!ftp.Upload(remoteName, localPath, &error)) {
        wxLogError("Corvanta::SendLogToServer - the upload of %s failed: %s", remoteName, error);
        return false;
    }
    wxLogStatus("Wrote Log to server successfully. %s", remoteName);
    return true;
}
