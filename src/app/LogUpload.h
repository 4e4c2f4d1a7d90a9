#pragma once
// Sends a run's log file to the maker's log server (FTP, under a time-stamped name) and pings the mail script
// that tells the maker a log arrived. Used only after the user agreed to send logs.

#include <wx/datetime.h>
#include <wx/string.h>

class wxWindow;

class LogUpload {
public:
    // previousRun: the previous run's log (advancing the log index), otherwise this run's own file. False (logged)
    // when the log server is not configured or the upload did not complete.
    static bool SendLogToServer(bool previousRun);
    // Whether a log server is set: without one there is nothing to send to, so nothing is offered.
    static bool IsConfigured();
    // After a run that did not close properly: asks whether its log may be sent (unless the user chose not to be
    // asked), keeps the answer and sends the log once the user agreed. Without a log server it only logs that.
    static void OfferPreviousRunLog(wxWindow* parent);
    // "CorvantaLog" + "%Y%m%d%H%M%S" of the time + ".log".
    static wxString MakeRemoteFileName(const wxDateTime& time);
    // "/" + site folder + "/html/CorvantaLogs" (a leading or trailing "/" of the folder is dropped).
    static wxString MakeRemoteFolder(const wxString& siteFolder);
};
