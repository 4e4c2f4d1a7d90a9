#pragma once
// Where performer labels go, apart from the label tool's widgets: the direction of an angle and of the eight
// direction buttons, longer and shorter labels, copying a placement to every subset, dragging labels with the
// pointer, and finding the label under a point. Each change that is undoable returns its undo group.

#include "foundation/VECTOR2.h"
#include "foundation/VECTOR3.h"

#include <memory>

class Group;
class Performer;
class UAMultipleUndos;

namespace crv::misc {

// The label direction of an angle in degrees: (0, 1) turned counter-clockwise, that is (-sin a, cos a).
VECTOR2 LabelDirectionForAngle(float degrees);
// The angle of the direction buttons 1000 to 1007 (grid order, the middle cell left out); 0 for another id.
float LabelButtonAngle(int buttonId);

// Gives every member of the group the direction at the set and subset; the length stays.
void SetLabelDirections(const Group& group, const VECTOR2& direction, int set, int subset);
// Lengthens every member's label at the set and subset by step field units (step x 100 length units), never
// below 0; one undo action per member, recorded before the change, also when nothing changes.
std::unique_ptr<UAMultipleUndos> ChangeLabelLengths(const Group& group, float step, int set, int subset);
// Gives each member's placement at the set and subset to every subset of its motion, from set 1 subset 0 on.
std::unique_ptr<UAMultipleUndos> CopyLabelToAllSubsets(const Group& group, int set, int subset);
// One undo action per member for its label at the set and subset, before a change of it.
std::unique_ptr<UAMultipleUndos> RecordLabels(const Group& group, int set, int subset);
// Moves every member's label at the set and subset by the pointer's move from `from` to `to` (field units), so
// each label keeps its place relative to the pointer; a label brought onto its dot gets length 0, direction (1, 0).
void DragLabels(const Group& group, const VECTOR3& from, const VECTOR3& to, int set, int subset);
// The first performer of the list whose label point at the set and subset lies closer to the point than one
// step (0.1875 field units); empty when none.
std::shared_ptr<Performer> PerformerWithLabelAt(const VECTOR3& point, int set, int subset);

} // namespace crv::misc
