#pragma once
// The calls the drill model's drawing and picking make up into the field model, the tools, the undo list and the
// field view. The field view registers an implementation at start-up; with none registered the performers draw as
// plain coloured dots, nothing snaps, the tool mode is performer mode and no undo is recorded.

#include "foundation/VECTOR3.h"

#include <wx/string.h>

#include <memory>
#include <string>

class Group;
class GroupableObject;
class Performer;

namespace crv {

class ModelViewHooks {
public:
    virtual ~ModelViewHooks() = default;

    // Tool framework: the selection mode (1101 performers, 1102 forms, 1103 paths, 1104 groups).
    virtual int GetToolMode() { return 1101; }
    virtual int GetCurrentToolId() { return 0; }
    // Makes the tool of that id current; false when the switch failed.
    virtual bool SetTool(int /*toolId*/) { return false; }

    // Field view camera: 701 3D, 702 2D, 703 and 704 their variants.
    virtual int GetViewMode() { return 702; }
    // Display settings of the current view.
    virtual bool GetShowLabels() { return true; }
    virtual bool GetShowPaths() { return false; }
    virtual bool GetShowForms() { return true; }
    virtual bool GetShowGroups() { return false; }
    // Settings: how the current view draws performers: 40 full performer, 41 simple 3D, 42 2D marquee; -1 (the
    // default) draws full performers in the 3D views and marquees in the others.
    virtual int GetPerformerStyle() { return -1; }

    // Field model: the point snapped by the current snap mode.
    virtual VECTOR3 SnapToGrid(const VECTOR3& p) { return p; }
    // Field model: a text in the canvas's character glyphs centred on the current origin.
    virtual void DrawLabelText(const wxString& /*text*/) { }
    // Field view: draws the performer's 3D figure at its current position; false when it has none to draw.
    virtual bool DrawPerformerModel(const Performer& /*performer*/, int /*renderMode*/) { return false; }
    // The simple 3D look: the low-detail marker in the performer's colour at its place; false when there is none.
    virtual bool DrawPerformerMarker(const Performer& /*performer*/) { return false; }

    // Undo: records a move of the group's performers at the set and subset, before they move.
    virtual void RecordMoveUndo(int /*set*/, int /*subset*/, const Group& /*group*/) { }
    // Undo: records the state of a form before a pick or drag changes it.
    virtual void RecordFormChangeUndo(const std::shared_ptr<GroupableObject>& /*form*/) { }
    // Undo: splits the subset at the current count of the set (a move past a subset's first count).
    virtual bool InsertSubsetAtCount(int /*set*/, int /*subset*/, int /*count*/) { return false; }
    // Key hints: the pointer hovers over something that has hints.
    virtual void SetKeyHintContext(const wxString& /*context*/, const std::string& /*subject*/) { }
    // Keyboard state at the moment of a pick (letter keys such as 'S', and Ctrl held alone).
    virtual bool IsKeyDown(int /*key*/) { return false; }
    virtual bool IsControlAloneDown() { return false; }

    // The registered hooks, or the default instance; never null.
    static ModelViewHooks& Get();
    // Registers hooks (not owned); nullptr restores the defaults.
    static void Register(ModelViewHooks* hooks);
};

} // namespace crv
