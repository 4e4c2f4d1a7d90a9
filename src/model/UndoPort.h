#pragma once
// What the drill model's picking records in the undo list: a move of performers and a change of a form. The undo
// subsystem wires it; on the defaults nothing is recorded.

#include "foundation/Port.h"

#include <memory>

class Group;
class GroupableObject;

namespace crv {
class SubsetFormsBase;
}

namespace crv::ports {

struct UndoPort {
    UndoPort();

    // Records a move of the group's performers at the set and subset, before they move.
    PortSlot<void(int set, int subset, const Group& group)> RecordMoveUndo;
    // Records the state of a form before a pick or drag changes it.
    PortSlot<void(const std::shared_ptr<GroupableObject>& form)> RecordFormChangeUndo;
    // Records the state of every form of the pod as one step, before a drag of them all changes them.
    PortSlot<void(const crv::SubsetFormsBase& forms)> RecordFormsChangeUndo;
};

UndoPort& Undo();

} // namespace crv::ports
