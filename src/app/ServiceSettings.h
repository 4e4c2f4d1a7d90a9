#pragma once
// The addresses and the account of the online services (update service, log server, mail script), kept in a
// file of their own; every value is empty until the installation sets it, and an empty one switches its service off.

#include <wx/string.h>

class ServiceSettings {
public:
    // The process-wide settings, read from their file on first use.
    static ServiceSettings& Get();

    // Base address of the update service ("TN_API_URL"), e.g. "https://updates.example.org/api".
    wxString GetUpdateApiUrl() const { return m_updateApiUrl; }
    void SetUpdateApiUrl(const wxString& value) { m_updateApiUrl = value; }
    // Host of the FTP log server ("name" or "name:port") and its site folder (the upload goes to
    // "/<folder>/html/CorvantaLogs").
    wxString GetLogServerHost() const { return m_logServerHost; }
    void SetLogServerHost(const wxString& value) { m_logServerHost = value; }
    wxString GetLogServerFolder() const { return m_logServerFolder; }
    void SetLogServerFolder(const wxString& value) { m_logServerFolder = value; }
    // Full address of the script that mails the maker when a log arrives.
    wxString GetMailScriptUrl() const { return m_mailScriptUrl; }
    void SetMailScriptUrl(const wxString& value) { m_mailScriptUrl = value; }
    wxString GetFtpUser() const { return m_ftpUser; }
    void SetFtpUser(const wxString& value) { m_ftpUser = value; }
    // Never written to the log.
    wxString GetFtpPassword() const { return m_ftpPassword; }
    void SetFtpPassword(const wxString& value) { m_ftpPassword = value; }
    // Off by default: the log upload then insists on TLS, so the account's password never travels in clear. An
    // installation whose log server has no TLS switches this on knowingly ("FtpAllowPlain=1").
    bool GetFtpAllowPlain() const { return m_ftpAllowPlain; }
    void SetFtpAllowPlain(bool value) { m_ftpAllowPlain = value; }

    // The settings file: "services.ini" in the user data folder, readable by its owner only.
    static wxString GetFilePath();
    // Replaces the values by those of the file (all empty when it is missing).
    void Load();
    // Writes the file through the safe save (owner-only permissions); false, with the user told, when it cannot
    // be written, the old file then kept whole.
    bool Save() const;
    // Removes what older saves through the toolkit's config file left beside the file when cut off.
    static void RemoveOldTemporaries();
    // Empties every value (tests, and a fresh start).
    void Clear();

private:
    ServiceSettings() = default;

    wxString m_updateApiUrl;
    wxString m_logServerHost;
    wxString m_logServerFolder;
    wxString m_mailScriptUrl;
    wxString m_ftpUser;
    wxString m_ftpPassword;
    bool m_ftpAllowPlain = false;
};
