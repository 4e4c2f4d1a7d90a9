#include "undo/UAGroupEdit.h"

#include "model/DrillSetListSingleton.h"
#include "model/Group.h"
#include "model/Groups.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"

#include <wx/log.h>

UAGroupEdit::UAGroupEdit(const Place& place)
    : UndoAction("UndoAction")
    , m_place(place)
{
}

UAGroupEdit::~UAGroupEdit() = default;

std::unique_ptr<UAGroupEdit> UAGroupEdit::Created(const Place& place, const std::string& name)
{
    std::unique_ptr<UAGroupEdit> action(new UAGroupEdit(place));
    action->m_liveName = name;
    return action;
}

std::unique_ptr<UAGroupEdit> UAGroupEdit::Before(const Place& place, const Group& group)
{
    std::unique_ptr<UAGroupEdit> action(new UAGroupEdit(place));
    action->m_liveName = group.GetName();
    action->m_saved = group.Clone();
    if (Groups* list = Resolve(place))
        action->m_index = list->IndexOfGroup(group.GetName());
    return action;
}

Groups* UAGroupEdit::Resolve(const Place& place)
{
    if (place.permanent)
        return &PerformerListSingleton::GetInstance().GetGroups();
    Subset* subset = DrillSetListSingleton::GetInstance().GetSubset(place.set, place.subset);
    return subset ? &subset->GetGroups() : nullptr;
}

void UAGroupEdit::HandleUndo()
{
    Groups* list = Resolve(m_place);
    if (!list) {
        wxLogError("UAGroupEdit::HandleUndo group list does not exist: set=%i, subset=%i", m_place.set, m_place.subset);
        return;
    }
    Group* live = list->GetGroupByName(m_liveName);
    if (m_saved && live) {
        // An edit: exchange the live state with the saved one; the names travel with their states.
        std::unique_ptr<Group> previous = live->Clone();
        *live = *m_saved;
        m_saved = std::move(previous);
        m_liveName = live->GetName();
    } else if (m_saved) {
        // A deletion: the group comes back where it stood.
        m_liveName = m_saved->GetName();
        list->InsertGroupAt(m_index < 0 ? list->GetSize() : m_index, std::move(m_saved));
    } else if (live) {
        // A creation: the group goes, and is kept for the redo.
        m_index = list->IndexOfGroup(m_liveName);
        m_saved = live->Clone();
        list->RemoveGroup(m_liveName, false);
    } else {
        wxLogError("UAGroupEdit::HandleUndo group does not exist: %s", wxString::FromUTF8(m_liveName));
    }
}
