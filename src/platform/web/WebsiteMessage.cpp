#include "platform/web/WebsiteMessage.h"

#include "platform/web/CurlGlobal.h"

#include <wx/log.h>
#include <wx/strconv.h>

#include <curl/curl.h>

#include <memory>

namespace crv::misc {

namespace {

struct Reply {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
};

size_t prv_Collect(char* data, size_t size, size_t count, void* user)
{
    auto* reply = static_cast<Reply*>(user);
    const size_t n = size * count;
    if (reply->body.size() + n > reply->maxBytes) {
        reply->tooLarge = true;
        return 0; // makes the transfer fail with a write error
    }
    reply->body.append(data, n);
    return n;
}

bool prv_IsConnectionFailure(CURLcode code)
{
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_LOGIN_DENIED:
        return true;
    default:
        return false;
    }
}

[[noreturn]] void prv_ConnectionFailed(const wxString& address, long number)
{
    wxLogWarning("Cannot connect to %s", address);
    throw website_error("Connection to website is not okay." + std::string(" Error ") + std::to_string(number));
}

[[noreturn]] void prv_ReadingFailed()
{
    wxLogWarning("GetMessageFromWebsite Reading stream failed");
    throw website_error("Reading stream failed");
}

} // namespace

wxString GetMessageFromWebsite(const wxString& address, const WebFetchLimits& limits)
{
    InitCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        prv_ConnectionFailed(address, CURLE_FAILED_INIT);
    }
    const std::string url = address.utf8_string();
    Reply reply;
    reply.maxBytes = limits.maxReplyBytes;
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    // Only web addresses: an address from a setting must never read local files or talk other protocols.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_TIMEOUT, limits.totalTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L); // timeouts without signals, safe off the main thread
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &prv_Collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(h, CURLOPT_USERAGENT, "Corvanta");

    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) {
        wxLogDebug("crv::misc::GetMessageFromWebsite %s: %s", address, curl_easy_strerror(code));
        if (prv_IsConnectionFailure(code)) {
            prv_ConnectionFailed(address, static_cast<long>(code));
        }
        prv_ReadingFailed();
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 400) {
        // An error page is not the message asked for: report it as a failed connection with the status.
        prv_ConnectionFailed(address, status);
    }
    wxString text = wxString::FromUTF8(reply.body.data(), reply.body.size());
    if (text.empty() && !reply.body.empty()) {
        text = wxString(reply.body.data(), wxConvISO8859_1, reply.body.size());
    }
    return text;
}

} // namespace crv::misc
