#pragma once
// What the application, the undo actions, the drill model and the tool framework ask of the main frame: making the
// frame, the structural edits of the set list (the frame closes the current tool first and keeps the window frozen),
// the show's numbering and the tool pane's information toggle and tool buttons. The frame wires it; on the defaults
// no frame can be made and the set edits do their model part directly.

#include "foundation/Port.h"

#include <wx/string.h>

class wxFrame;
class wxWindow;

namespace crv::ports {

struct FramePort {
    FramePort();

    // Creates the main frame (980 x 750, not yet shown); null when it cannot be made.
    PortSlot<wxFrame*()> CreateMainFrame;
    // Whether the window is the program's main frame.
    PortSlot<bool(wxWindow* window)> IsMainFrame;
    // After the frame is shown: GL set-up, display mode and the initial drill.
    PortSlot<void(wxFrame* frame)> InitializeMainPanel;
    // The drill file the main frame shows (empty when it has none), and a frame made to replace one that carries
    // on with that file (empty: a new drill) once it is on screen, instead of the program's first start.
    PortSlot<wxString(wxWindow* frame)> DrillFileOf;
    PortSlot<void(wxFrame* frame, const wxString& drillFile)> ContinueWithDrill;

    // A new set that becomes set number `set` (1 ... sets + 1; past the last it is appended with 8 counts, else it
    // takes the counts of the set before and the first subset of the set it is put in front of).
    PortSlot<void(int set)> AddSetAt;
    // Deletes a subset (index above 0) or the whole set; with keepMusicTimes the set's music time goes and its
    // counts are added to the set before; with moveCurrent that set becomes current.
    PortSlot<void(int set, int subset, bool keepMusicTimes, bool moveCurrent)> DeleteSet;
    // Splits the subset holding the count at it; false when the count already starts a subset.
    PortSlot<bool(int set, int subset, int count)> InsertSubsetAtCount;

    // The show: the first rehearsal-mark letter of the current production segment, and a changed starting set
    // number, to be stored in it.
    PortSlot<char()> GetStartingRehearsalLetter;
    PortSlot<void(int startingSet)> StartingSetChanged;

    // The tool framework: shows the frame's information pane, and marks a tool's button as open or closed.
    PortSlot<void(wxWindow* frame)> ToggleInformationPane;
    PortSlot<void(wxWindow* frame, int toolId, bool on)> HighlightToolButton;
    // Shows the tool mode in force on the frame's selection-mode toggles, and the display options it switched on.
    PortSlot<void(wxWindow* frame, int mode)> SetSelectionModeToggle;
    PortSlot<void(wxWindow* frame)> UpdateToggleToolbar;
    // Posts the frame's tool-switch command to the window, so the switch happens on a later turn of the event loop.
    PortSlot<void(wxWindow* target, int toolId)> QueueToolSwitch;
};

FramePort& Frame();

} // namespace crv::ports
