#include "platform/web/FtpUpload.h"

#include "platform/web/CurlGlobal.h"

#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/tokenzr.h>

#include <cstdio>
#include <string>

namespace crv::misc {
namespace {

struct Source {
    FILE* file = nullptr;
    bool readError = false;
};

size_t prv_Read(char* buffer, size_t size, size_t count, void* user)
{
    auto* s = static_cast<Source*>(user);
    const size_t n = fread(buffer, 1, size * count, s->file);
    if (n == 0 && ferror(s->file)) {
        s->readError = true;
        return CURL_READFUNC_ABORT;
    }
    return n;
}

size_t prv_Discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

// Each folder name escaped on its own, so a name can never add a query, a fragment or another host.
std::string prv_EscapedPath(CURL* h, const wxString& folder)
{
    std::string path = "/%2F"; // absolute: from the server's root, not the login folder
    wxStringTokenizer parts(folder, "/", wxTOKEN_STRTOK);
    while (parts.HasMoreTokens()) {
        const std::string part = parts.GetNextToken().utf8_string();
        char* escaped = curl_easy_escape(h, part.c_str(), static_cast<int>(part.size()));
        if (escaped) {
            path += escaped;
            path += "/";
            curl_free(escaped);
        }
    }
    return path;
}

} // namespace

struct FtpSession::Impl {
    CURL* curl = nullptr;
    std::string base; // "ftp://host[:port]"
    std::string folderPath = "/%2F/";
    std::string user;
    std::string password;

    ~Impl()
    {
        if (curl)
            curl_easy_cleanup(curl);
    }
    void Fail(CURLcode code, wxString* error) const
    {
        if (error)
            *error = wxString::FromUTF8(curl_easy_strerror(code));
    }
};

FtpSession::FtpSession()
    : m(std::make_unique<Impl>())
{
}

FtpSession::~FtpSession() = default;

bool FtpSession::IsPlainHost(const wxString& host)
{
    wxString name = host;
    wxString port;
    if (host.StartsWith("[")) {
        const int close = host.Find(']');
        if (close == wxNOT_FOUND)
            return false;
        const wxString inner = host.Mid(1, close - 1);
        if (inner.empty() || inner.find_first_not_of("0123456789abcdefABCDEF:.") != wxString::npos)
            return false;
        const wxString rest = host.Mid(close + 1);
        if (!rest.empty() && !rest.StartsWith(":", &port))
            return false;
        if (!rest.empty() && port.empty())
            return false;
        name = "x";
    } else if (host.Contains(":")) {
        name = host.BeforeFirst(':');
        port = host.AfterFirst(':');
        if (port.empty())
            return false;
    }
    if (name.empty()
        || name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") != wxString::npos)
        return false;
    if (!port.empty()) {
        unsigned long number = 0;
        if (port.find_first_not_of("0123456789") != wxString::npos || !port.ToULong(&number) || number == 0
            || number > 65535)
            return false;
    }
    return true;
}

bool FtpSession::Connect(const FtpAccount& account, wxString* error)
{
    if (!IsPlainHost(account.host)) {
        if (error)
            *error = _("The log server's address is not a plain host name.");
        return false;
    }
    InitCurlOnce();
    if (m->curl)
        curl_easy_cleanup(m->curl);
    m->curl = curl_easy_init();
    if (!m->curl) {
        m->Fail(CURLE_FAILED_INIT, error);
        return false;
    }
    m->base = "ftp://" + account.host.utf8_string();
    m->user = account.user.utf8_string();
    m->password = account.password.utf8_string();
    CURL* h = m->curl;
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_USERNAME, m->user.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, m->password.c_str());
    curl_easy_setopt(h, CURLOPT_USE_SSL, account.allowPlain ? CURLUSESSL_TRY : CURLUSESSL_ALL);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, account.timeoutSeconds);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, account.timeoutSeconds * 3);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &prv_Discard);
    // Only the login: no listing, no transfer.
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(h, CURLOPT_URL, (m->base + "/").c_str());
    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        m->Fail(code, error);
        return false;
    }
    return true;
}

bool FtpSession::ChangeDir(const wxString& folder, wxString* error)
{
    if (!m->curl) {
        m->Fail(CURLE_FAILED_INIT, error);
        return false;
    }
    const std::string path = prv_EscapedPath(m->curl, folder);
    curl_easy_setopt(m->curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(m->curl, CURLOPT_URL, (m->base + path).c_str());
    const CURLcode code = curl_easy_perform(m->curl);
    if (code != CURLE_OK) {
        m->Fail(code, error);
        return false;
    }
    m->folderPath = path;
    return true;
}

bool FtpSession::Upload(const wxString& name, const wxString& localPath, wxString* error)
{
    if (!m->curl) {
        m->Fail(CURLE_FAILED_INIT, error);
        return false;
    }
    wxFFile local(localPath, "rb");
    if (!local.IsOpened()) {
        if (error)
            *error = wxString::Format(_("Cannot read %s."), localPath);
        return false;
    }
    const std::string fileName = name.utf8_string();
    char* escaped = curl_easy_escape(m->curl, fileName.c_str(), static_cast<int>(fileName.size()));
    if (!escaped) {
        m->Fail(CURLE_OUT_OF_MEMORY, error);
        return false;
    }
    const std::string url = m->base + m->folderPath + escaped;
    curl_free(escaped);
    Source source;
    source.file = local.fp();
    CURL* h = m->curl;
    curl_easy_setopt(h, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &prv_Read);
    curl_easy_setopt(h, CURLOPT_READDATA, &source);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    const CURLcode code = curl_easy_perform(h);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 0L);
    if (source.readError) {
        if (error)
            *error = wxString::Format(_("Cannot read %s."), localPath);
        return false;
    }
    if (code != CURLE_OK) {
        m->Fail(code, error);
        return false;
    }
    return true;
}

} // namespace crv::misc
