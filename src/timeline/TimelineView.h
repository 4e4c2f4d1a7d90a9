#pragma once
// What the time model asks of the window that shows it (the timeline pane and its strip). The model runs headless
// without one; the pane attaches itself with TimelineModel::SetView. Every call has a harmless default so a window
// overrides only what it draws.

#include <wx/string.h>

namespace crv {

class TimelineView {
public:
    virtual ~TimelineView() = default;

    // The strip's outer width in pixels; 0 while there is no strip (the model then scrolls nothing).
    virtual int GetStripWidth() const { return 0; }
    // The pane's outer width in pixels.
    virtual int GetPaneWidth() const { return 0; }
    // True while the user pans the strip (mouse captured with the right button down): no automatic scrolling.
    virtual bool IsPanning() const { return false; }

    // Repaint requests. RefreshTimeBand is the playback tick's cheap one: the band y 18..35 (marker and time row).
    virtual void RefreshStrip(bool /*erase*/) { }
    virtual void RefreshTimeBand() { }
    virtual void RefreshPane(bool /*erase*/) { }
    // The set and subset structure or the positions were recomputed (new rows, flags, ticks).
    virtual void LayoutChanged() { }
    // The count-event tallies must be rebuilt at the next idle time.
    virtual void TalliesPending() { }
    // The model was reset (new drill, file read): the window drops its tallies and selections.
    virtual void ModelReset() { }
    // Flag toggles shown by the window's bars changed in the model (loop, lock).
    virtual void TogglesChanged() { }
    // Playback started or stopped (the bars show it on their Play toggle).
    virtual void OnPlaybackStarted() { }
    virtual void OnPlaybackStopped() { }
    // The speed toggles to show: 0 turtle, 1 hare, 2 neither.
    virtual void SetSpeedToggles(int /*which*/) { }
    // A drill read named this music file (resolved to an existing file): the window's player loads it. False when
    // nothing was loaded.
    virtual bool LoadMusic(const wxString& /*path*/) { return false; }
};

} // namespace crv
