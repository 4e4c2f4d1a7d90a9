#include "platform/web/FileDownload.h"

#include "platform/web/CurlGlobal.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cstdio>
#include <memory>
#include <string>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace crv::misc {
namespace {

struct Transfer {
    wxFile* file = nullptr;
    std::uint64_t written = 0;
    std::uint64_t maxBytes = 0;
    bool tooLarge = false;
    bool diskError = false;
    bool cancelled = false;
    const DownloadProgress* progress = nullptr;
};

size_t prv_Write(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->written + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    if (t->file->Write(data, n) != n) {
        t->diskError = true;
        return 0;
    }
    t->written += n;
    return n;
}

int prv_Progress(void* user, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(user);
    if (!t->progress || !*t->progress)
        return 0;
    if (!(*t->progress)(
            static_cast<std::uint64_t>(received), expected > 0 ? static_cast<std::uint64_t>(expected) : 0)) {
        t->cancelled = true;
        return 1; // aborts the transfer
    }
    return 0;
}

wxString prv_Describe(CURLcode code, long status, const Transfer& t, const wxString& partPath)
{
    if (status >= 400)
        return wxString::Format(_("The server answered with HTTP status %ld."), status);
    if (t.tooLarge)
        return _("The download is larger than allowed.");
    if (t.diskError)
        return wxString::Format(_("Cannot write %s."), partPath);
    return wxString::FromUTF8(curl_easy_strerror(code));
}

// A fresh file beside the target, named as the program's safe saves name theirs (".name.crvsave-<pid>-XXXXXX"):
// two downloads never share it, and a download cut off by a crash is removed by the clean-up of unfinished saves.
wxString prv_CreatePartFile(const wxFileName& target, wxFile& part)
{
    std::string stem(target.GetFullName().fn_str());
    if (stem.size() > 160)
        stem.resize(160);
    std::string pattern = std::string(target.GetPathWithSep().fn_str()) + "." + stem + ".crvsave-"
        + std::to_string(static_cast<long>(getpid())) + "-XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return wxString();
    part.Attach(fd);
    return wxString(pattern.c_str(), *wxConvFileName);
}

} // namespace

wxString MakePlainFileName(const wxString& name, const wxString& fallback)
{
    wxString plain = name.AfterLast('/').AfterLast('\\');
    while (!plain.empty() && (plain[0] == '.' || plain[0] == ' '))
        plain.Remove(0, 1);
    plain.Trim(true);
    if (plain.empty() || plain.Contains("..") || plain.utf8_string().size() > 200)
        return fallback;
    for (wxUniChar c : plain)
        if (c < 0x20 || c == 0x7f || c == ':')
            return fallback;
    return plain;
}

DownloadResult DownloadToFile(
    const wxString& url, const wxString& targetPath, const DownloadProgress& progress, const DownloadLimits& limits)
{
    DownloadResult result;
    InitCurlOnce();
    const wxFileName target(targetPath);
    // A fresh, uniquely named file beside the target: the rename at the end stays on one file system.
    wxFile part;
    const wxString partPath = prv_CreatePartFile(target, part);
    if (partPath.empty() || !part.IsOpened()) {
        result.error = wxString::Format(_("Cannot write in %s."), target.GetPath());
        return result;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        part.Close();
        wxRemoveFile(partPath);
        result.error = wxString::FromUTF8(curl_easy_strerror(CURLE_FAILED_INIT));
        return result;
    }
    Transfer t;
    t.file = &part;
    t.maxBytes = limits.maxBytes;
    t.progress = &progress;
    const std::string address = url.utf8_string();
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, address.c_str());
    // An address from a reply must never read local files or reach other protocols.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, limits.totalTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytes);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &prv_Write);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &prv_Progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Corvanta");

    const CURLcode code = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    // On the disk before the rename; a plain rename, never a copy: a failure leaves the old target whole.
    const bool flushed = part.IsOpened() && fsync(part.fd()) == 0 && part.Close();
    if (code == CURLE_OK && status < 400 && flushed && std::rename(partPath.fn_str(), targetPath.fn_str()) == 0) {
        result.ok = true;
        return result;
    }
    part.Close();
    wxRemoveFile(partPath);
    if (t.cancelled) {
        result.cancelled = true;
        return result;
    }
    if (code == CURLE_OK && status < 400) {
        result.error = flushed ? wxString::Format(_("Cannot write %s."), targetPath)
                               : wxString::Format(_("Cannot write %s."), partPath);
        return result;
    }
    if (code == CURLE_FILESIZE_EXCEEDED)
        t.tooLarge = true;
    result.error = prv_Describe(code, code == CURLE_HTTP_RETURNED_ERROR ? status : 0, t, partPath);
    wxLogDebug("crv::misc::DownloadToFile %s: %s", url, curl_easy_strerror(code));
    return result;
}

} // namespace crv::misc
