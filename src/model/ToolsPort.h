#pragma once
// What the drill model, the forms, the undo actions and the main frame ask of the tool switch: the selection mode,
// the current tool, switching tools, the form and performer hand-over and an open editor's own undo. The tool
// framework wires it; on the defaults there is no tool, performer mode holds and nothing can be opened.

#include "foundation/Port.h"

#include <memory>
#include <string>

class Form;
class Performer;
class wxAuiManager;
class wxWindow;

namespace crv::ports {

struct ToolsPort {
    ToolsPort();

    // The selection mode: 1101 performers, 1102 forms, 1103 paths, 1104 groups.
    PortSlot<int()> GetToolMode;
    PortSlot<void(int mode)> SetToolMode;
    // The id of the current tool, 0 when there is none.
    PortSlot<int()> GetToolId;
    // Makes the tool of that id current (0 closes the current one); false when the switch failed.
    PortSlot<bool(int toolId)> SetTool;
    PortSlot<bool(int toolId)> IsCurrentTool;
    // Whether a tool of that id can be opened (its subsystem is present).
    PortSlot<bool(int toolId)> HasTool;
    // A tool is open and not being switched.
    PortSlot<bool()> IsToolActive;
    // A tool is in the middle of an edit, so the drill must not move.
    PortSlot<bool()> IsToolBusy;
    // Asks the current tool to refresh its panel.
    PortSlot<void()> UpdateToolDisplay;
    // Gives a tool that works on the performer selection (switch performer, follow the leader, rotate path) the
    // current selection, right after it was opened.
    PortSlot<void(int toolId)> HandSelectionToTool;
    // A pick on a performer's path handle: the paths tool, when current, edits that performer's path of the set
    // and subset.
    PortSlot<void(const std::shared_ptr<Performer>& performer, int set, int subset)> HandPathToTool;
    // An open tool's own undo and redo: true when the tool handled the request (it keeps its own history).
    PortSlot<bool(bool redo)> ToolUndo;
    // Whether undo and redo can do anything: in the current tool's own history when it keeps one, else the drill's.
    PortSlot<bool()> CanUndo;
    PortSlot<bool()> CanRedo;
    // Gives the tool switch the frame's dock manager and the frame window.
    PortSlot<void(wxAuiManager* manager, wxWindow* frame)> AttachFrame;
    // Shut-down: the tool switch (with the welcome tool), then, separately, the skin image store.
    PortSlot<void()> DestroyTools;
    PortSlot<void()> DestroySkinImages;
    // Form tools: hands a form to the current tool when that tool has the given id.
    PortSlot<void(int toolId, const std::shared_ptr<Form>& form)> SetToolForm;
    // Form tools: tells the current tool, when it has the given id, that the named form is no longer active.
    PortSlot<void(int toolId, const std::string& formName)> OnFormDeactivated;
    // Form tools: the current tool, when it has the given id, starts a new form (the next press creates it).
    PortSlot<void(int toolId)> StartNewForm;
    // Form tools: a form tool in the middle of creating a form drops it, before the selection mode leaves form mode.
    PortSlot<void()> ResetCreatingForm;
    // The prop editor is the current tool and edits the prop performer of that name.
    PortSlot<bool(const std::string& performerName)> IsEditingProp;
};

ToolsPort& Tools();

} // namespace crv::ports
