#include "app/UpdateService.h"

#include "app/AdministrationSettings.h"
#include "app/Corvanta.h"
#include "app/GlobalSettings.h"
#include "app/ServiceSettings.h"
#include "app/WebJobs.h"
#include "files/FileDialogs.h"
#include "platform/json/wxJSONReader.h"
#include "platform/json/wxJSONValue.h"

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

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
    // Nothing downloaded is run: the user installs the new version from its address.
    FileDialogs::Get().ShowMessage(
        _("The new version can be downloaded from:") + "\n" + offer.downloadUrl, _("Corvanta Update"));
}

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
        const wxString filename = ReadText(response, "filename");
        offer.releaseNotes = ReadText(response, "releaseNotes");
        wxLogDebug("Corvanta::CheckForNewVersion: protocolVersion=%s, updateDownloadLocation=%s, filename=%s", protocol,
            offer.downloadUrl, filename);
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

} // namespace crv
