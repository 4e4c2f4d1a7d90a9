#pragma once
// Downloads a web address into a file (the update installer): written under a temporary name beside the target
// and renamed only when complete, so a broken, refused or cancelled download never leaves a partial file.

#include <wx/string.h>

#include <cstdint>
#include <functional>

namespace crv::misc {

struct DownloadLimits {
    long connectTimeoutSeconds = 15;
    // A transfer slower than this many bytes a second for lowSpeedSeconds counts as stalled.
    long lowSpeedBytes = 1;
    long lowSpeedSeconds = 60;
    long totalTimeoutSeconds = 60 * 60;
    std::uint64_t maxBytes = std::uint64_t(1) << 30;
};

// Called while the download runs (also when no data arrives, so a cancel is noticed); expected is 0 while the
// length is unknown. Returning false cancels the download.
using DownloadProgress = std::function<bool(std::uint64_t received, std::uint64_t expected)>;

struct DownloadResult {
    bool ok = false;
    bool cancelled = false;
    // Why it failed, for the user (empty on success and on cancel).
    wxString error;
};

// HTTP(S) GET of url into targetPath, replacing a file there only on success. Only http and https addresses are
// fetched (redirects too); an HTTP status of 400 or more, a connection or disk error, a stall, a reply larger
// than the limit or a cancel all fail and leave neither a partial nor a changed target file.
DownloadResult DownloadToFile(const wxString& url, const wxString& targetPath, const DownloadProgress& progress,
    const DownloadLimits& limits = DownloadLimits());

// The last component of name (after any "/" or "\"), without leading dots or spaces; fallback when that is empty,
// holds "..", control characters or is too long. The result never names a folder or leaves the folder it is
// joined to.
wxString MakePlainFileName(const wxString& name, const wxString& fallback);

} // namespace crv::misc
