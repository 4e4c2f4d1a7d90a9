#pragma once
// Fetches a short text reply from a web address (HTTP GET), for update notices and the log upload.

#include <wx/string.h>

#include <stdexcept>
#include <string>

namespace crv {

// A web request that failed; the text says how (the log upload writes it after "Sending email failed: ").
class website_error : public std::runtime_error {
public:
    explicit website_error(const std::string& what)
        : std::runtime_error(what)
    {
    }
};

namespace misc {

// Limits of one fetch; the defaults keep a dead or slow server from ever holding the program up for long.
struct WebFetchLimits {
    long connectTimeoutSeconds = 10;
    long totalTimeoutSeconds = 30;
    size_t maxReplyBytes = 4 * 1024 * 1024;
};

// Performs an HTTP(S) GET of the address and returns the reply body (UTF-8, or Latin-1 when it is not UTF-8).
// Throws website_error:
// - "Connection to website is not okay. Error N" when no connection could be made (N is the transfer library's
//   error code) or the server answered with an HTTP error status (N is that status, e.g. 404), after the warning
//   "Cannot connect to <address>";
// - "Reading stream failed" when the reply broke off, timed out or was too large, after the warning
//   "GetMessageFromWebsite Reading stream failed".
// Only http and https addresses are fetched; redirects are followed within those two.
wxString GetMessageFromWebsite(const wxString& address, const WebFetchLimits& limits = WebFetchLimits());

} // namespace misc
} // namespace crv
