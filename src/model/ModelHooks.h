#pragma once
// The calls the drill model makes up into settings, tools, the timeline, the page view and the show file. The
// higher subsystems register an implementation at start-up; with none registered each call has a plain default.

#include <wx/string.h>

#include <string>

namespace crv {

class ModelHooks {
public:
    virtual ~ModelHooks() = default;

    // Settings: skip halt subsets when counting in / out and printing (default off).
    virtual bool GetSkipHaltSubsets() { return false; }
    // Settings: dot sheets say "Small" / "Medium" / "Large" instead of steps per 5 yards (default off).
    virtual bool GetDotSheetColloquialStepSize() { return false; }
    // Tool framework: a tool is in the middle of an edit, so the drill must not move (default no).
    virtual bool IsToolBusy() { return false; }
    // Page view: halt subsets get no page of their own (default yes).
    virtual bool GetSkipHaltPages() { return true; }
    // Page view: the current set changed.
    virtual void PageSetChanged() { }
    // Show file: the first rehearsal-mark letter of the current production segment (default 'A').
    virtual char GetStartingRehearsalLetter() { return 'A'; }
    // Show file: the starting set number was changed, to be stored in the current production segment.
    virtual void StartingSetChanged(int /*startingSet*/) { }
    // Timeline: time of a moment in ms, or -1 when no timeline is attached.
    virtual long long GetTimeMsAt(int /*set*/, int /*count*/) { return -1; }
    // Field model: the bull-pen place of a performer, empty when it is not in the bull pen.
    virtual std::string GetBullPenPlaceName(const std::string& /*performerName*/) { return std::string(); }
    // Sound: the refusal beep.
    virtual void Beep() { }
    // A message box for the user (default: nothing; the caller has logged the problem).
    virtual void ShowMessage(const wxString& /*text*/, const wxString& /*caption*/) { }

    // The registered hooks, or the default instance; never null.
    static ModelHooks& Get();
    // Registers hooks (not owned); nullptr restores the defaults.
    static void Register(ModelHooks* hooks);
};

} // namespace crv
