#pragma once
// The field model's answers to the forms' calls: grid snapping, handle sizes and the canvas symbols forms draw.

#include "forms/FormHooks.h"

namespace crv {

class FieldFormHooks : public FormHooks {
public:
    VECTOR3 SnapToGrid(const VECTOR3& p) override;
    float GetMinorGridSpacing(int axis) override;
    // The rotate handle's radius follows the field view's zoom: 0.75 scaled by the camera, 0.75 without one.
    float GetRotateHandleLength() override;
    void DrawDot() override;
    void DrawYellowMarble(const VECTOR3& p) override;
    void DrawRedMarble(const VECTOR3& p) override;
    // Orange marbles on the four corners under names 905 to 908 and, in draw mode, the stippled outline;
    // nothing while the A key is held.
    void DrawExpandHandle(const WidgetExpand& handle, int mode) override;
    bool IsControlAloneDown() override;
};

// Registers the field model's form hooks for the rest of the process (the program calls it at start-up).
void RegisterFieldFormHooks();

} // namespace crv
