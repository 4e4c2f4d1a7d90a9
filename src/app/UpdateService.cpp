#include "app/UpdateService.h"

#include "app/AdministrationSettings.h"
#include "app/Corvanta.h"
#include "app/GlobalSettings.h"
#include "app/ServiceSettings.h"
#include "app/WebJobs.h"
#include "files/FileDialogs.h"
#include "foundation/SafeSave.h"
#include "platform/json/wxJSONReader.h"
#include "platform/json/wxJSONValue.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <algorithm>

namespace crv {
namespace {

// Parses the body; false (logged as the reader's errors) when it is not well-formed.
bool ParseJson(const wxString& body, wxJSONValue& root)
{
    wxJSONReader reader;
    if (reader.Parse(body, &root) == 0)
        return true;
    wxLogError("ERROR: the JSON document is not well-formed");
    for (const wxString& error : reader.GetErrors())
        wxLogError("%s", error);
    return false;
}

wxString ReadText(const wxJSONValue& object, const char* key)
{
    if (!object.IsObject() || !object.HasMember(key)) {
        wxLogDebug("Corvanta::CheckForNewVersion: Missing '%s' key in response", key);
        return wxString();
    }
    return object[key].AsString();
}

// A quoted number is not a number here: only real integers count.
int ReadInt(const wxJSONValue& object, const char* key)
{
    if (!object.IsObject() || !object.HasMember(key) || !object[key].IsInt())
        return 0;
    return object[key].AsInt();
}

void OfferUpdate(const UpdateOffer& offer)
{
    const wxString version = offer.GetVersionText();
    wxString message = _("A new version of Corvanta is available") + " (v" + version + ") " + "\n\n";
    if (!offer.releaseNotes.empty())
        message += _("Release Notes:") + "\n" + offer.releaseNotes + "\n\n";
    message += _("Would you like to download it now?");
    const wxString title = _("Corvanta New Version Available") + " v" + version;
    if (FileDialogs::Get().AskYesNo(message, title, false) != FileDialogs::Answer::Yes)
        return;
    if (auto& accept = UpdateService::AcceptHook()) {
        accept(offer);
        return;
    }
    UpdateService::DownloadOffer(offer);
}

const char* const kDefaultInstallerName = "Corvanta_Update.exe";

} // namespace

wxString UpdateOffer::GetVersionText() const
{
    return wxString::Format("%d.%d.%s%d", major, minor, revision < 10 ? "0" : "", revision);
}

wxString UpdateService::BuildUpdateQuery(int major, int minor, int revision, int osMajor, int osMinor, bool operative)
{
    wxString query = wxString::Format("version=1.0&major=%d&minor=%d&revision=%d&os=linux&osMajor=%d&osMinor=%d", major,
        minor, revision, osMajor, osMinor);
    if (operative)
        query += "&operative=true";
    return query;
}

std::optional<UpdateOffer> UpdateService::ParseUpdateReply(const wxString& body)
{
    wxLogStatus("Website version message: %s", body);
    try {
        wxJSONValue root;
        if (!ParseJson(body, root))
            return std::nullopt;
        const wxJSONValue response = root.IsObject() && root.HasMember("CorvantaUpdateResponse")
            ? root["CorvantaUpdateResponse"]
            : wxJSONValue();
        UpdateOffer offer;
        const wxString protocol = ReadText(response, "version");
        offer.downloadUrl = ReadText(response, "downloadUrl");
        offer.filename = ReadText(response, "filename");
        offer.releaseNotes = ReadText(response, "releaseNotes");
        wxLogDebug("Corvanta::CheckForNewVersion: protocolVersion=%s, updateDownloadLocation=%s, filename=%s", protocol,
            offer.downloadUrl, offer.filename);
        if (offer.downloadUrl.empty()) {
            wxLogDebug("Corvanta::CheckForNewVersion: No update needed");
            return std::nullopt;
        }
        offer.major = ReadInt(response, "major");
        offer.minor = ReadInt(response, "minor");
        offer.revision = ReadInt(response, "revision");
        if (offer.major == 0 && offer.minor == 0 && offer.revision == 0) {
            wxLogDebug("Corvanta::CheckForNewVersion: No version information available");
            return std::nullopt;
        }
        wxLogDebug("Corvanta::CheckForNewVersion: versionString=%s", offer.GetVersionText());
        return offer;
    } catch (const std::exception& e) {
        wxLogError("Error parsing update response: %s", e.what());
        return std::nullopt;
    }
}

bool UpdateService::IsNewerThan(const UpdateOffer& offer, int major, int minor, int revision)
{
    return std::array<int, 3> { offer.major, offer.minor, offer.revision }
    > std::array<int, 3> { major, minor, revision };
}

std::optional<std::array<int, 3>> UpdateService::ParseVersion(const wxString& version)
{
    wxStringTokenizer pieces(version, ".");
    std::array<int, 3> numbers {};
    for (int& number : numbers) {
        const wxString piece = pieces.GetNextToken();
        long value = 0;
        if (piece.empty() || !piece.ToLong(&value, 10) || value < 0)
            return std::nullopt;
        number = static_cast<int>(value);
    }
    return numbers;
}

std::optional<wxString> UpdateService::BuildReleaseNotesAddress(const wxString& base, const wxString& version)
{
    const auto numbers = ParseVersion(version);
    if (!numbers) {
        wxLogError("Corvanta::FetchVersionUpdatesFromAPI - Failed to parse version string: %s", version);
        return std::nullopt;
    }
    return base
        + wxString::Format("/version?major=%d&minor=%d&revision=%d", (*numbers)[0], (*numbers)[1], (*numbers)[2]);
}

wxString UpdateService::ParseReleaseNotesReply(const wxString& body)
{
    wxLogStatus("Version updates response: %s", body);
    try {
        wxJSONValue root;
        if (!ParseJson(body, root))
            return wxString();
        if (!root.IsObject() || !root.HasMember("release_notes")) {
            wxLogError("Corvanta::prv_HandleVersionUpdatesResponse - Response doesn't contain release_notes");
            return wxString();
        }
        const wxString notes = root["release_notes"].AsString();
        wxLogDebug("Corvanta::prv_HandleVersionUpdatesResponse - Release notes: %s", notes);
        return notes;
    } catch (const std::exception& e) {
        wxLogError("Error parsing version updates response: %s", e.what());
        return wxString();
    }
}

void UpdateService::CheckForNewVersion()
{
    wxLogStatus("Corvanta::CheckForNewVersion");
    const wxString leftover = wxFileName::GetTempDir() + wxFileName::GetPathSeparator() + "CorvantaUpdate" + ".exe";
    if (wxFileName::FileExists(leftover))
        wxRemoveFile(leftover);
    const wxString base = ServiceSettings::Get().GetUpdateApiUrl();
    if (base.empty()) {
        wxLogStatus("Corvanta::CheckForNewVersion - the update service is not configured");
        return;
    }
    const auto running = ParseVersion(Corvanta::ProgramVersion());
    if (!running) {
        wxLogError("Corvanta::CheckForNewVersion - request failed");
        return;
    }
    int osMajor = 0;
    int osMinor = 0;
    wxGetOsVersion(&osMajor, &osMinor);
    GlobalSettings* settings = GlobalSettings::GetInstance();
    const bool operative = settings && settings->GetAdministrationSettings()->IsOperative();
    const wxString address = base + "/update?"
        + BuildUpdateQuery((*running)[0], (*running)[1], (*running)[2], osMajor, osMinor, operative);
    const std::array<int, 3> version = *running;
    WebJobs::Fetch(address, [version](bool ok, const wxString& body, const wxString& error) {
        if (!ok) {
            wxLogError("Corvanta::prv_HandleCheckForUpdateResponse - Error checking for update - %s", error);
            return;
        }
        const std::optional<UpdateOffer> offer = ParseUpdateReply(body);
        if (!offer)
            return;
        if (!IsNewerThan(*offer, version[0], version[1], version[2])) {
            wxLogStatus("Corvanta::CheckForNewVersion: offered version %s is not newer", offer->GetVersionText());
            return;
        }
        OfferUpdate(*offer);
    });
}

void UpdateService::FetchVersionUpdatesFromAPI(const wxString& version, std::function<void(const wxString&)> callback)
{
    wxLogStatus("Corvanta::FetchVersionUpdatesFromAPI for version %s", version);
    const wxString base = ServiceSettings::Get().GetUpdateApiUrl();
    const std::optional<wxString> address = BuildReleaseNotesAddress(base, version);
    if (!address) {
        callback(wxString());
        return;
    }
    if (base.empty()) {
        wxLogStatus("Corvanta::FetchVersionUpdatesFromAPI - the update service is not configured");
        callback(wxString());
        return;
    }
    wxLogDebug("Corvanta::FetchVersionUpdatesFromAPI - URL: %s", *address);
    WebJobs::Fetch(*address, [callback = std::move(callback)](bool ok, const wxString& body, const wxString& error) {
        if (!ok) {
            wxLogError("Corvanta::prv_HandleVersionUpdatesResponse - Error retrieving version updates: %s", error);
            callback(wxString());
            return;
        }
        callback(ParseReleaseNotesReply(body));
    });
}

std::function<void(const UpdateOffer&)>& UpdateService::AcceptHook()
{
    static std::function<void(const UpdateOffer&)> hook;
    return hook;
}

wxString UpdateService::GetInstallerPath(const UpdateOffer& offer)
{
    return wxFileName::GetTempDir() + wxFileName::GetPathSeparator()
        + misc::MakePlainFileName(offer.filename, kDefaultInstallerName);
}

misc::DownloadResult UpdateService::DownloadInstaller(const UpdateOffer& offer, const misc::DownloadProgress& progress)
{
    const wxString path = GetInstallerPath(offer);
    // What a download cut off by a crash left beside the installer.
    misc::RemoveStaleSaveTemporaries(wxFileName(path).GetPath(), false);
    misc::DownloadResult result = misc::DownloadToFile(offer.downloadUrl, path, progress);
    if (!result.ok && !result.cancelled)
        wxLogError("Download failed: %s", result.error);
    return result;
}

void UpdateService::DownloadOffer(const UpdateOffer& offer)
{
    misc::DownloadResult result;
    {
        wxProgressDialog progress(_("Downloading Update"), _("Downloading Corvanta update..."), 100, nullptr,
            wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME | wxPD_REMAINING_TIME);
        result = DownloadInstaller(offer, [&progress](std::uint64_t received, std::uint64_t expected) {
            bool going = true;
            if (expected > 0) {
                // The full bar would hide the window before the file is complete; more bytes than announced
                // stay at the end.
                const int percent = static_cast<int>(std::min<std::uint64_t>(received * 100 / expected, 99));
                going = progress.Update(percent);
            } else {
                going = progress.Pulse();
            }
            if (going)
                return true;
            if (FileDialogs::Get().AskYesNo(_("Do you really want to cancel?"), _("Corvanta Update"), false)
                == FileDialogs::Answer::Yes)
                return false;
            progress.Resume();
            return true;
        });
    }
    if (result.cancelled)
        return;
    if (!result.ok) {
        FileDialogs::Get().ShowMessage(
            _("The update could not be downloaded.") + "\n\n" + result.error, _("Corvanta Update"));
        return;
    }
    // Nothing downloaded is ever started by the program: the user installs it from there.
    wxLogStatus("Corvanta update downloaded to %s", GetInstallerPath(offer));
    FileDialogs::Get().ShowMessage(_("The update has been downloaded to:") + "\n" + GetInstallerPath(offer) + "\n\n"
            + _("Close Corvanta and install it from there."),
        _("Corvanta Update"));
}

} // namespace crv
