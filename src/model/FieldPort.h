#pragma once
// What the drill model, the forms, the motion paths and the settings ask of the field model: grid snapping and
// spacing, the size of the rotate handles, the canvas symbols forms draw, rebuilding the field's GL lists, the bull
// pen and the shared path drawer. The field model wires it; on the defaults nothing snaps, handles have fixed sizes
// and the symbols are plain squares in the current colour.

#include "foundation/Port.h"
#include "foundation/VECTOR3.h"

#include <string>

class BezierRenderer;
class WidgetExpand;
class WidgetRotate;

namespace crv::ports {

struct FieldPort {
    FieldPort();

    // The point snapped by the current snap mode.
    PortSlot<VECTOR3(const VECTOR3& p)> SnapToGrid;
    // Distance between minor grid lines of an axis in feet (default: one pace, 1.875 feet).
    PortSlot<float(int axis)> GetMinorGridSpacing;
    // Distance from a rotate handle's centre to its handle point, fitted to the view (field units).
    PortSlot<float()> GetRotateHandleLength;
    // Canvas symbols at the current GL origin.
    PortSlot<void()> DrawDot;
    PortSlot<void(const VECTOR3& p)> DrawYellowMarble;
    PortSlot<void(const VECTOR3& p)> DrawRedMarble;
    // The field model's look of a scale handle; false when the handle is to be drawn plainly.
    PortSlot<bool(const WidgetExpand& handle, int mode)> DrawExpandHandle;
    // The same for a rotate handle, its handle marble only with showHandle.
    PortSlot<bool(const WidgetRotate& handle, int mode, bool showHandle)> DrawRotateHandle;

    // The display settings changed: the field's GL resources follow.
    PortSlot<void()> CreateSkyboxTextures;
    PortSlot<void()> CreateField;
    PortSlot<void()> CreateGrid;

    // The bull-pen place of a performer, empty when it is not in the bull pen.
    PortSlot<std::string(const std::string& performerName)> GetBullPenPlaceName;
    // Takes the performer off the bull-pen row of that name (the row goes when the pen is next arranged).
    PortSlot<void(const std::string& rowName, const std::string& performerName)> RemoveFromBullPen;
    // Drops the emptied bull-pen rows and lays out and names the others again.
    PortSlot<void()> ArrangeBullPen;
    // The page point (page units, 100 a field unit) at which field (0, 0) lies on a drill page.
    PortSlot<void(int& ox, int& oy)> GetCanvasDrawOrigin;
    // The shared path drawer; null leaves motion paths to a drawer of their own.
    PortSlot<const BezierRenderer*()> GetBezierRenderer;
};

FieldPort& Field();

} // namespace crv::ports
