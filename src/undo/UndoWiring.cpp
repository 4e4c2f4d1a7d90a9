#include "undo/UndoWiring.h"

#include "forms/Form.h"
#include "model/UndoPort.h"
#include "undo/UAChangeForm.h"
#include "undo/UAMovePerformer.h"
#include "undo/UndoSingleton.h"

namespace crv {

void WireUndo()
{
    ports::UndoPort& port = ports::Undo();
    port.RecordMoveUndo = [](int set, int subset, const Group& group) {
        UndoSingleton::GetInstance().AddUndo(std::make_unique<UAMovePerformer>(set, subset, group));
    };
    port.RecordFormChangeUndo = [](const std::shared_ptr<GroupableObject>& object) {
        if (auto form = std::dynamic_pointer_cast<Form>(object))
            UndoSingleton::GetInstance().AddUndo(std::make_unique<UAChangeForm>(form));
    };
}

} // namespace crv
