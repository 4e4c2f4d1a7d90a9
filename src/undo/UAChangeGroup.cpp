#include "undo/UAChangeGroup.h"

#include "model/ObjectGroup.h"

#include <wx/log.h>

UAChangeGroup::UAChangeGroup(Group* group)
    : UndoAction("UndoAction")
    , m_group(group)
    , m_copy(std::make_unique<ObjectGroup>())
{
    if (m_group)
        static_cast<Group&>(*m_copy) = *m_group;
}

UAChangeGroup::~UAChangeGroup() = default;

void UAChangeGroup::HandleUndo()
{
    if (!m_group) {
        wxLogError("UAChangeGroup::HandleUndo group is NULL");
        return;
    }
    ObjectGroup previous;
    static_cast<Group&>(previous) = *m_group;
    *m_group = *m_copy;
    static_cast<Group&>(*m_copy) = previous;
}
