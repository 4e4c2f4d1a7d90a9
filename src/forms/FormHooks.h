#pragma once
// The calls forms make up into the field model, the settings and the tool framework. Those subsystems register an
// implementation at start-up; with none registered every call has a plain default, so forms work without them.

#include "foundation/VECTOR3.h"

#include <memory>
#include <string>

class Form;
class WidgetExpand;

namespace crv {

class FormHooks {
public:
    virtual ~FormHooks() = default;

    // Field model: the point snapped by the current snap mode (default: unchanged).
    virtual VECTOR3 SnapToGrid(const VECTOR3& p) { return p; }
    // Field model: distance between minor grid lines of an axis in feet (default: one pace, 1.875 feet).
    virtual float GetMinorGridSpacing(int /*axis*/) { return 1.875f; }
    // Field model: distance from a rotate handle's centre to its handle point, fitted to the view (field units).
    virtual float GetRotateHandleLength() { return 1.0f; }
    // Field model drawing at the current GL origin. The defaults draw plain squares in the current colour.
    virtual void DrawDot();
    virtual void DrawYellowMarble(const VECTOR3& p);
    virtual void DrawRedMarble(const VECTOR3& p);
    // Field model: the corner marbles (names 905 to 908) and, in draw mode, the rectangle of a scale handle.
    virtual void DrawExpandHandle(const WidgetExpand& handle, int mode);

    // Settings: turn performer labels when a form changes (default on, as a new installation has it).
    virtual bool GetAdjustLabelsOnForms() { return true; }

    // Keyboard: Ctrl held without other modifiers (handles then snap angles and leave points behind).
    virtual bool IsControlAloneDown() { return false; }

    // Tool framework: the id of the current tool, 0 when there is none.
    virtual int GetCurrentToolId() { return 0; }
    // Tool framework: makes the tool of that id current.
    virtual void SetTool(int /*toolId*/) { }
    // Form tools: hands a form to the current tool when that tool has the given id (ToolForm*::SetForm).
    virtual void SetToolForm(int /*toolId*/, const std::shared_ptr<Form>& /*form*/) { }
    // Form tools: tells the current tool, when it has the given id, that the named form is no longer active.
    virtual void OnFormDeactivated(int /*toolId*/, const std::string& /*formName*/) { }
    // Tool framework: asks the current tool to refresh its panel.
    virtual void UpdateToolDisplay() { }

    // The registered hooks, or the default instance; never null.
    static FormHooks& Get();
    // Registers hooks (not owned); nullptr restores the defaults.
    static void Register(FormHooks* hooks);
};

} // namespace crv
