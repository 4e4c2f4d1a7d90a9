#pragma once
// An FTP session that logs in once and then stores files in a remote folder over the same connection
// (passive mode, binary transfers); the log upload drives it step by step.

#include <wx/string.h>

#include <memory>

namespace crv::misc {

struct FtpAccount {
    // "name" or "name:port" (default port 21); nothing else is accepted.
    wxString host;
    wxString user;
    // Sent only to the server; never written to the log.
    wxString password;
    // Without this the session insists on TLS (explicit FTPS), so the password never crosses the network in clear.
    bool allowPlain = false;
    long timeoutSeconds = 20;
};

class FtpSession {
public:
    FtpSession();
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Connects and logs in; false (error says why) when the host is not a plain host name, the connection or
    // the login fails, or TLS is required and the server does not offer it.
    bool Connect(const FtpAccount& account, wxString* error);
    // Enters the absolute folder ("/a/b"); false when the server refuses any part of it.
    bool ChangeDir(const wxString& folder, wxString* error);
    // Stores the local file as name in the folder entered last; true only when the whole file was sent and the
    // server confirmed it.
    bool Upload(const wxString& name, const wxString& localPath, wxString* error);

    // A host the session accepts: letters, digits, ".", "-", an optional ":port" (1..65535) or a bracketed IPv6.
    static bool IsPlainHost(const wxString& host);

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace crv::misc
