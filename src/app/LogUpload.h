#pragma once
// Sends a run's log file to the maker's log server (FTP, under a time-stamped name) and pings the mail script
// that tells the maker a log arrived. Used only after the user agreed to send logs.

#include <wx/datetime.h>
#include <wx/string.h>

class LogUpload {
public:
    // previousRun: the previous run's log (advancing the log index), otherwise this run's own file. False (logged)
    // when the log server is not configured or the upload did not complete.
    static bool SendLogToServer(bool previousRun);
    // "CorvantaLog" + "%Y%m%d%H%M%S" of the time + ".log".
    static wxString MakeRemoteFileName(const wxDateTime& time);
    // "/" + site folder + "/html/CorvantaLogs" (a leading or trailing "/" of the folder is dropped).
    static wxString MakeRemoteFolder(const wxString& siteFolder);
};
