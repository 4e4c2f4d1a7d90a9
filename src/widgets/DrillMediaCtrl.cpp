#include "widgets/DrillMediaCtrl.h"

#include "widgets/MediaThread.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/time.h>

#include <cstring>
#include <fstream>
#include <system_error>

namespace {

DrillMediaCtrl* g_instance = nullptr;

// The name the player loads in place of the music to make the backend let go of it.
const char* const kUnloadFile = "unload.mp3";

int64_t Now()
{
    return wxGetUTCTimeMillis().GetValue();
}

} // namespace

wxBEGIN_EVENT_TABLE(DrillMediaCtrl, wxMediaCtrl)
    EVT_CHECKBOX(DrillMediaCtrl::kDelayedPlayId, DrillMediaCtrl::OnDelayedPlay)
wxEND_EVENT_TABLE()

DrillMediaCtrl::DrillMediaCtrl()
{
    Bind(wxEVT_MEDIA_PLAY, &DrillMediaCtrl::prv_OnPlayEvent, this);
}

DrillMediaCtrl::~DrillMediaCtrl()
{
    // The worker holds this player; it must be gone before the player is.
    prv_CancelDelayedPlay();
    if (g_instance == this)
        g_instance = nullptr;
}

DrillMediaCtrl* DrillMediaCtrl::GetInstance()
{
    if (!g_instance)
        g_instance = new DrillMediaCtrl();
    return g_instance;
}

void DrillMediaCtrl::DestroyInstance()
{
    if (!g_instance)
        return;
    DrillMediaCtrl* player = g_instance;
    g_instance = nullptr;
    player->prv_CancelDelayedPlay();
    if (player->GetParent() || player->GetHandle())
        player->Destroy();
    else
        delete player;
}

DrillMediaCtrl* DrillMediaCtrl::Existing()
{
    return g_instance;
}

bool DrillMediaCtrl::LooksLikeAudio(const wxString& path)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    unsigned char head[12] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return false;
    if (std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0)
        return true;
    if (std::memcmp(head, "ID3", 3) == 0)
        return true;
    // An MPEG audio frame: 11 sync bits, a version other than the reserved one, a layer.
    return head[0] == 0xFF && (head[1] & 0xE0) == 0xE0 && (head[1] & 0x18) != 0x08 && (head[1] & 0x06) != 0;
}

bool DrillMediaCtrl::Load(const wxString& fileName)
{
    wxFileName name(fileName);
    name.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG
        | wxPATH_NORM_SHORTCUT);
    musicFileName = name.GetFullPath();
    wxLogStatus("DrillMediaCtrl::Load: Filename=%s", musicFileName);
    const bool unloading = name.GetFullName() == kUnloadFile;
    m_awaitingLoad = false;
    if (!wxFileName::FileExists(musicFileName) || !LooksLikeAudio(musicFileName)) {
        if (!unloading)
            wxLogError("DrillMediaCtrl::Load: %s is no WAV or MP3 file.", musicFileName);
        return false;
    }
    if (!GetHandle())
        return false;
    m_awaitingLoad = !unloading;
    return wxMediaCtrl::Load(musicFileName);
}

void DrillMediaCtrl::Unload()
{
    if (g_instance == nullptr || !mediaLoaded)
        return;
    StopMusic();
    mediaLoaded = false;
    musicFileName.clear();
    // The backend keeps the old file until it is handed another; the unload file's own loaded event is ignored.
    Load(kUnloadFile);
    m_awaitingLoad = false;
}

bool DrillMediaCtrl::ConfirmLoaded()
{
    if (!m_awaitingLoad)
        return false;
    m_awaitingLoad = false;
    mediaLoaded = true;
    return true;
}

void DrillMediaCtrl::prv_CancelDelayedPlay()
{
    ++m_playGeneration;
    if (m_delayed) {
        m_delayed->Cancel();
        m_delayed.reset();
    }
}

void DrillMediaCtrl::DelayedPlay(int64_t delayMs)
{
    prv_CancelDelayedPlay();
    m_seekLanded = false;
    m_seekOnPlay = -1;
    m_clockAnchor = Now();
    m_clockMusicMs = -delayMs;
    try {
        m_delayed = std::make_unique<MediaThread>(this, delayMs, m_playGeneration.load());
    } catch (const std::system_error&) {
        wxLogError("Can't create thread!");
    }
}

void DrillMediaCtrl::OnDelayedPlay(wxCommandEvent& event)
{
    // A start posted for an earlier playback arrives after a stop or a new start: drop it.
    if (static_cast<unsigned>(event.GetInt()) != m_playGeneration.load())
        return;
    prv_StartAt(0, m_clockAnchor);
}

void DrillMediaCtrl::PlayFrom(int64_t ms)
{
    prv_CancelDelayedPlay();
    m_clockMusicMs = ms;
    prv_StartAt(ms, Now());
}

void DrillMediaCtrl::prv_StartAt(int64_t ms, int64_t anchorMs)
{
    m_clockAnchor = anchorMs;
    m_seekLanded = false;
    m_seekTarget = ms;
    m_seekOnPlay = ms;
    if (!Play())
        m_seekOnPlay = -1;
}

void DrillMediaCtrl::prv_OnPlayEvent(wxMediaEvent& event)
{
    event.Skip();
    if (m_seekOnPlay < 0)
        return;
    const int64_t target = m_seekOnPlay;
    m_seekOnPlay = -1;
    Seek(target);
    m_seekLanded = true;
}

void DrillMediaCtrl::StopMusic()
{
    prv_CancelDelayedPlay();
    m_seekOnPlay = -1;
    m_seekLanded = false;
    Stop();
}

bool DrillMediaCtrl::GetMusicClock(int64_t& ms)
{
    if (!m_seekLanded || GetState() != wxMEDIASTATE_PLAYING)
        return false;
    const int64_t position = Tell();
    // Until the backend reports the new position, Tell still answers for the old one.
    if (position < m_seekTarget - 50)
        return false;
    ms = m_clockAnchor + (position - m_clockMusicMs);
    return true;
}
