#pragma once
// Takes back a change of several forms at once: one form action per form of a pod.

#include "undo/UAMultipleUndos.h"

class FormPod;

class UAChangeForms : public UndoAction {
public:
    explicit UAChangeForms(const FormPod& pod);
    void HandleUndo() override { m_changes.HandleUndo(); }
    int GetCount() const { return m_changes.GetCount(); }

private:
    UAMultipleUndos m_changes;
};
