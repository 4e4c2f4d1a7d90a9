// The main frame's part of the music: the player's window, its loaded and stopped notifications, and File >
// Load Music.

#include "files/FileDialogs.h"
#include "foundation/MiscPaths.h"
#include "frame/DrillFrame.h"
#include "frame/PanelMain.h"
#include "model/TimelinePort.h"
#include "widgets/DrillMediaCtrl.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace {

constexpr int kMediaCtrlId = 207;

} // namespace

void DrillFrame::CreateMediaCtrl()
{
    DrillMediaCtrl* player = DrillMediaCtrl::GetInstance();
    // No backend name: the platform's default (GStreamer here) plays MP3 and WAV.
    if (!player->Create(this, kMediaCtrlId, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxString(),
            wxDefaultValidator, "mediaCtrl")) {
        wxLogError("DrillFrame::CreateMediaCtrl Failed to create wxMediaCtrl");
        return;
    }
    // Music only: the window has nothing to show.
    player->Hide();
    Bind(wxEVT_MEDIA_LOADED, &DrillFrame::OnMediaLoaded, this, kMediaCtrlId);
    Bind(
        wxEVT_MEDIA_STOP,
        [](wxMediaEvent& event) {
            wxLogDebug("DrillFrame: the music stopped.");
            event.Skip();
        },
        kMediaCtrlId);
    PanelMain::SetMusicClock([](int64_t& ms) {
        DrillMediaCtrl* music = DrillMediaCtrl::Existing();
        return music && music->IsLoaded() && music->GetMusicClock(ms);
    });
}

void DrillFrame::OnMediaLoaded(wxMediaEvent&)
{
    DrillMediaCtrl* player = DrillMediaCtrl::Existing();
    if (!player)
        return;
    // The unload file's notification, or one for a file this player gave up since, makes nothing ready.
    if (player->ConfirmLoaded()) {
        player->Stop();
        crv::ports::Timeline().SetMusicFileName(player->GetFileName());
    }
    wxLogStatus("DrillFrame::OnMediaLoaded OnMediaLoaded");
}

bool DrillFrame::LoadMusic(const wxString& path)
{
    DrillMediaCtrl* player = DrillMediaCtrl::Existing();
    if (player && player->Load(path)) {
        m_show.SetMusicPath(player->GetFileName());
        return true;
    }
    crv::FileDialogs::Get().ShowMessage(
        wxString::Format(_("The file %s could not be loaded as music (WAV or MP3)."), wxFileName(path).GetFullName()),
        _("Load Music"));
    return false;
}

void DrillFrame::OnLoadMedia()
{
    const std::optional<wxString> path = crv::FileDialogs::Get().AskOpenPath(_("Choose a piece of music"),
        crv::misc::GetMusicDir(false), "Music (*.mp3;*.wav)|*.mp3;*.MP3;*.wav;*.WAV|All files (*.*)|*.*");
    if (path)
        LoadMusic(*path);
}
