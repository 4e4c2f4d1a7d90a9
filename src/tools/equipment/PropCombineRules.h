#pragma once
// The arithmetic of the props editor apart from its panel: the built-in sizes of the pit models, and where the
// props of several performers land when they are combined into the carrier of one of them, so that every part
// keeps its place and facing on the field.

#include "foundation/VECTOR3.h"

#include <memory>
#include <optional>
#include <wx/string.h>

class Prop;
class PropBase;
class PropMulti;

namespace crv::misc {

// Where a prop performer stands and which way it faces (degrees, its upper-body angle).
struct PropPlacement {
    VECTOR3 position;
    float facing = 0.0f;
};

// The half extents (field units) a pit model of that exact name is built with; nothing for any other name.
std::optional<VECTOR3> PitModelHalfExtents(const wxString& modelName);
// Gives the prop the pit model's size; false (the size kept) when the name is not a pit model.
bool ApplyPitModelSize(Prop& prop, const wxString& modelName);

// A copy of a prop (single or combined) whose 3D models are loaded again, so it draws as the original does.
std::unique_ptr<PropBase> CloneProp(const PropBase& prop);

// A field point in the frame of a carrier: the offset from it turned back by its facing, on the ground.
VECTOR3 ToCarrierFrame(const VECTOR3& fieldPoint, const PropPlacement& carrier);

// The combined prop that a carrier's own prop starts: a combined prop stays as it is, a single prop becomes its
// first part at no turn and no offset. Null for null.
std::unique_ptr<PropMulti> StartCombined(std::unique_ptr<PropBase> carrierProp);
// Adds another performer's prop to the combined prop in the carrier's frame: a single prop as one part, a combined
// prop part by part (combined props nested in it are dropped). The added prop is used up.
void AddToCombined(
    PropMulti& combined, std::unique_ptr<PropBase> prop, const PropPlacement& carrier, const PropPlacement& member);

} // namespace crv::misc
