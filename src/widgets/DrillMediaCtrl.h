#pragma once
// The program's one music player: the toolkit's media control that remembers the loaded file, knows whether the
// music is ready, lets go of a file, starts after a delay and gives the playback clock the music's position.
//
// The GStreamer backend accepts any name and reports it loaded at once, loses a seek made before playing and
// reports Tell from the previous file until a seek lands; the player works around each of these.

#include <wx/mediactrl.h>

#include <atomic>
#include <cstdint>
#include <memory>

class MediaThread;

class DrillMediaCtrl : public wxMediaCtrl {
public:
    // The command id of the delayed start event (a check-box command event posted by the worker).
    static constexpr int kDelayedPlayId = 99;

    DrillMediaCtrl();
    ~DrillMediaCtrl() override;

    static DrillMediaCtrl* GetInstance();
    static void DestroyInstance();
    // The instance when one exists; never creates one.
    static DrillMediaCtrl* Existing();

    // Stores the normalised path and hands it to the backend. A file that is missing, unreadable or holds no
    // WAV or MP3 data is refused (false, logged) and leaves the player not loaded.
    bool Load(const wxString& fileName);
    // Stops and lets go of the file: afterwards the player is not loaded, whatever the backend reports later.
    void Unload();
    // Starts the music from its beginning after delayMs, unless playback stops or restarts in the meantime.
    void DelayedPlay(int64_t delayMs);
    void OnDelayedPlay(wxCommandEvent& event);
    // Plays from a music time; the seek is made once the backend has started playing.
    void PlayFrom(int64_t ms);
    // Stops the music and any pending delayed start.
    void StopMusic();

    // The backend reported a file loaded: only a file this player asked for counts. True when it did.
    bool ConfirmLoaded();
    bool IsLoaded() const { return mediaLoaded; }
    // A file was handed to the backend and its loaded notification has not come yet.
    bool IsLoadPending() const { return m_awaitingLoad; }
    void SetLoaded(bool flag) { mediaLoaded = flag; }
    wxString GetFileName() const { return musicFileName; }
    void SetFileName(const wxString& path) { musicFileName = path; }

    // The playback clock in the time base of the system clock (ms), taken from the music while it plays from a
    // seek that has landed; false otherwise (the caller then keeps the system clock).
    bool GetMusicClock(int64_t& ms);

    // Counts the starts and stops: a delayed start that belongs to an earlier one is dropped.
    unsigned GetPlayGeneration() const { return m_playGeneration.load(); }

    // True when the file starts like a RIFF WAVE or an MP3 (an ID3 tag or an MPEG audio frame).
    static bool LooksLikeAudio(const wxString& path);

private:
    void prv_OnPlayEvent(wxMediaEvent& event);
    void prv_CancelDelayedPlay();
    // Plays and seeks to ms on the backend's play event, with the clock anchored at the system time anchorMs.
    void prv_StartAt(int64_t ms, int64_t anchorMs);

    bool mediaLoaded = false;
    wxString musicFileName;
    // A load of music is on its way: its loaded event may mark the music ready.
    bool m_awaitingLoad = false;
    std::atomic<unsigned> m_playGeneration { 0 };
    std::unique_ptr<MediaThread> m_delayed;
    // The seek to make on the next play event (-1: none), and whether the clock may read Tell yet.
    int64_t m_seekOnPlay = -1;
    bool m_seekLanded = false;
    int64_t m_seekTarget = 0;
    // The music time that lies at the system time m_clockAnchor.
    int64_t m_clockMusicMs = 0;
    int64_t m_clockAnchor = 0;

    wxDECLARE_EVENT_TABLE();
};
