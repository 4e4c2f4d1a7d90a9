#include "undo/UAChangeForms.h"

#include "forms/Form.h"
#include "forms/FormPod.h"
#include "undo/UAChangeForm.h"

UAChangeForms::UAChangeForms(const FormPod& pod)
    : UndoAction("UndoAction")
{
    for (int i = 0; i < pod.GetNumberOfForms(); ++i)
        if (auto form = pod.GetFormAt(i))
            m_changes.AddUndo(std::make_unique<UAChangeForm>(form));
}
