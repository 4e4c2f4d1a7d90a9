#pragma once
// What the main frame needs of the tool framework, which lives in a higher subsystem: the tool framework
// registers an implementation at start-up; with none registered the frame runs without tools.

class DrillFrame;
class wxAuiManager;

namespace crv {

class FrameToolHooks {
public:
    virtual ~FrameToolHooks() = default;

    // Gives the tool switch the frame's dock manager and the frame, then opens the welcome tool.
    virtual void AttachFrame(wxAuiManager* /*manager*/, DrillFrame* /*frame*/) { }
    virtual bool SetTool(int /*toolId*/) { return true; }
    virtual bool IsCurrentTool(int /*toolId*/) { return false; }
    // Whether a tool of that id can be opened (its subsystem is present).
    virtual bool HasTool(int /*toolId*/) { return true; }
    virtual int GetToolId() { return 0; }
    virtual int GetToolMode() { return 1101; }
    virtual void SetToolMode(int /*mode*/) { }
    virtual void SetViewMode(int /*viewMode*/) { }
    virtual bool IsToolActive() { return false; }
    virtual bool IsToolBusy() { return false; }
    virtual void UpdateToolDisplay() { }
    // Gives a tool that works on the performer selection (switch performer, follow the leader, rotate path) the
    // current selection, right after it was opened.
    virtual void HandSelectionToTool(int /*toolId*/) { }
    // An open tool's own undo and redo: true when the tool handled the request (it keeps its own history).
    virtual bool ToolUndo(bool /*redo*/) { return false; }
    // Whether undo and redo can do anything: in the current tool's own history when it keeps one, else the drill's.
    virtual bool CanUndo();
    virtual bool CanRedo();
    // Shut-down: the tool switch (with the welcome tool), then, separately, the skin image store.
    virtual void DestroyTools() { }
    virtual void DestroySkinImages() { }

    static FrameToolHooks& Get();
    static void Register(FrameToolHooks* hooks);
};

} // namespace crv
