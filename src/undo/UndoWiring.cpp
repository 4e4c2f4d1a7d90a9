#include "undo/UndoWiring.h"

#include "forms/Form.h"
#include "forms/FormPod.h"
#include "model/UndoPort.h"
#include "undo/UAChangeForm.h"
#include "undo/UAChangeForms.h"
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
    port.RecordFormsChangeUndo = [](const SubsetFormsBase& forms) {
        if (auto* pod = dynamic_cast<const FormPod*>(&forms); pod && pod->GetNumberOfForms() > 0)
            UndoSingleton::GetInstance().AddUndo(std::make_unique<UAChangeForms>(*pod));
    };
}

} // namespace crv
