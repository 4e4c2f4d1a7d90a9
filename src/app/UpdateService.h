#pragma once
// The update check and the release-notes request of the update service: request addresses, reply reading, the
// offer of a newer version, and the release-notes callback that is called exactly once per request.

#include <wx/string.h>

#include "platform/web/FileDownload.h"

#include <array>
#include <functional>
#include <optional>

namespace crv {

// A version the update service offers.
struct UpdateOffer {
    int major = 0;
    int minor = 0;
    int revision = 0;
    wxString downloadUrl;
    // The installer's name as the service gives it; only its plain file name is ever used.
    wxString filename;
    wxString releaseNotes;
    // major.minor.revision, the revision with a leading "0" below 10 (2.1.05).
    wxString GetVersionText() const;
};

class UpdateService {
public:
    // "version=1.0&major=..&minor=..&revision=..&os=..&osMajor=..&osMinor=.." plus "&operative=true" when set.
    static wxString BuildUpdateQuery(int major, int minor, int revision, int osMajor, int osMinor, bool operative);
    // The offer of an update reply; nothing (logged) for a malformed reply, an empty download address or no
    // version. Numbers that are missing or not integers count as 0.
    static std::optional<UpdateOffer> ParseUpdateReply(const wxString& body);
    // Whether the offer is newer than the running version; an older or equal one is never offered.
    static bool IsNewerThan(const UpdateOffer& offer, int major, int minor, int revision);
    // Splits "2.0.04" into its three numbers; nothing unless all three read entirely as numbers.
    static std::optional<std::array<int, 3>> ParseVersion(const wxString& version);

    // base + "/version?major=M&minor=m&revision=r"; nothing when the version does not read.
    static std::optional<wxString> BuildReleaseNotesAddress(const wxString& base, const wxString& version);
    // The "release_notes" text of a reply; empty (logged) when the reply is malformed or has none.
    static wxString ParseReleaseNotesReply(const wxString& body);

    // Asks the update service in the background; a newer version is offered to the user when the reply comes.
    // With no service address configured nothing is asked.
    static void CheckForNewVersion();
    // Asks for the release notes of the version; callback gets them, or an empty text when anything fails (also
    // at once when no service is configured or the version does not read). Called exactly once, on the GUI
    // thread, unless the program shuts down first.
    static void FetchVersionUpdatesFromAPI(const wxString& version, std::function<void(const wxString&)> callback);

    // What happens when the user accepts an offer; when empty, DownloadOffer.
    static std::function<void(const UpdateOffer&)>& AcceptHook();

    // Temporary folder + the offer's plain file name ("Corvanta_Update.exe" when it has none that is safe).
    static wxString GetInstallerPath(const UpdateOffer& offer);
    // Downloads the offer's installer to GetInstallerPath, replacing an older one there; nothing is left behind
    // when it fails or is cancelled.
    static misc::DownloadResult DownloadInstaller(const UpdateOffer& offer, const misc::DownloadProgress& progress);
    // The accepted offer: the download under a cancellable progress window, then the user is told where the
    // installer is (it is never started here) or why the download failed.
    static void DownloadOffer(const UpdateOffer& offer);
};

} // namespace crv
