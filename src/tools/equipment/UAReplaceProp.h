#pragma once
// Takes back giving a prop performer another prop object (combining into it, loading a prop file into it): the
// whole prop is exchanged with the stored one, whatever kind either is.

#include "undo/UndoAction.h"

#include <memory>
#include <string>

class PropBase;

class UAReplaceProp : public UndoAction {
public:
    // Built before the change: keeps a copy of the performer's prop (none when it has none).
    UAReplaceProp(const std::string& performerName, const PropBase* prop);
    ~UAReplaceProp() override;
    void HandleUndo() override;

private:
    std::string m_name;
    std::unique_ptr<PropBase> m_stored;
};
