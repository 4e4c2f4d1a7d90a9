#pragma once
// The calls the field model makes up into the settings, the field view, the keyboard and the equipment; the
// program registers an implementation at start-up, and with none registered every call has a plain default.

#include "foundation/VECTOR3.h"

#include <wx/string.h>

class wxWindow;

namespace crv {

// The grid names of the user settings that readable positions use.
enum class GridName {
    FrontSideline,
    BackSideline,
    StageRight,
    StageLeft,
    Inside,
    Outside,
    InFront,
    Behind,
    BackHash,
    FrontHash
};

class FieldHooks {
public:
    virtual ~FieldHooks() = default;

    // Display settings of the current view: 40 grass, 41 paper.
    virtual int GetCanvasTextureType() { return 40; }
    virtual bool GetCanvasTextures() { return true; }
    virtual bool GetShowGrid() { return true; }
    virtual bool GetShowScenery() { return false; }
    // A grid name, full or abbreviated, already translated (default: the names a new installation has).
    virtual wxString GetGridName(GridName name, bool abbreviated);
    virtual bool IsChineseLocale() { return false; }

    // Field view camera; without a camera the handles and marbles use their fixed sizes.
    virtual bool HasCamera() { return false; }
    virtual int GetViewMode() { return 702; }
    virtual float GetZoom() { return 1.0f; }
    virtual float GetOrthoZoom() { return 0.04f; }
    virtual VECTOR3 GetCameraLocation() { return VECTOR3(0.0f, 0.0f, 10.0f); }

    // Shows an error message box on the parent; the default shows it only in a GUI application (the error is
    // always logged by the caller as well).
    virtual void ShowError(const wxString& message, const wxString& title, wxWindow* parent);
    // Keyboard state at the moment of drawing or dragging: a letter key held ('A' hides the scale handles,
    // 'Z' the rotate handles), and Ctrl held without other modifiers.
    virtual bool IsKeyDown(int /*key*/) { return false; }
    virtual bool IsControlAloneDown() { return false; }

    // Equipment and scenery belong to a higher subsystem: their set-up and drawing are reached from here.
    virtual void CreateEquipmentTextures() { }
    virtual void CreateScenerySets() { }
    virtual bool DrawScenery(int /*renderMode*/, bool /*customCanvas*/) { return false; }

    // The registered hooks, or the defaults; never null.
    static FieldHooks& Get();
    // Registers hooks (not owned); nullptr restores the defaults.
    static void Register(FieldHooks* hooks);
};

} // namespace crv
