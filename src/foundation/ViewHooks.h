#pragma once
// The calls the model makes up into the program's windows; the frame registers an implementation at start-up,
// and with none registered every call does nothing, so the model builds and runs without windows.

#include <wx/string.h>

namespace crv {

class ViewHooks {
public:
    virtual ~ViewHooks() = default;

    // Redraw the field view and the page view.
    virtual void RefreshViews() { }
    // Ask the current tool to refresh its panel.
    virtual void UpdateToolDisplay() { }
    // Redraw the page (print layout) view.
    virtual void RedrawPage() { }
    // The current set, subset or count changed: the timeline follows.
    virtual void TimelineChanged() { }
    // The set and subset structure changed: the timeline recomputes its rows.
    virtual void TimelineStructureChanged() { }
    // Show a text in the status bar / information panel.
    virtual void ShowStatus(const wxString& /*text*/) { }

    // The registered hooks, or a do-nothing instance; never null.
    static ViewHooks& Get();
    // Registers hooks (not owned); nullptr restores the do-nothing instance.
    static void Register(ViewHooks* hooks);
};

} // namespace crv
