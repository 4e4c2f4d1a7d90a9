#pragma once
// Takes back an edit of a prop performer's prop: the prop's content is exchanged with a stored copy of the same
// kind (plain or combined).

#include "undo/UndoAction.h"

#include <wx/string.h>

#include <memory>

class Prop;
class PropBase;
class PropMulti;

class UAChangeProp : public UndoAction {
public:
    UAChangeProp(const wxString& performerName, const PropBase& prop);
    ~UAChangeProp() override;
    void HandleUndo() override;

private:
    wxString m_name;
    std::unique_ptr<Prop> m_plain;
    std::unique_ptr<PropMulti> m_multi;
};
