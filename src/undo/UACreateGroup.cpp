#include "undo/UACreateGroup.h"

#include "model/Group.h"
#include "model/Groups.h"
#include "model/ObjectGroup.h"

#include <wx/log.h>

UACreateGroup::UACreateGroup(Groups* groups, Group* group, bool exists)
    : UndoAction("UndoAction")
    , m_groups(groups)
    , m_name(group ? group->GetName() : std::string())
    , m_exists(exists)
{
    if (group && !exists) {
        m_copy = std::make_unique<ObjectGroup>();
        *m_copy = *group;
    }
}

UACreateGroup::~UACreateGroup() = default;

void UACreateGroup::HandleUndo()
{
    if (!m_groups) {
        wxLogError("UACreateGroup::HandleUndo group list is NULL");
        return;
    }
    if (m_exists) {
        if (Group* live = m_groups->GetGroupByName(m_name)) {
            m_copy = std::make_unique<ObjectGroup>();
            *m_copy = *live;
        }
        m_groups->RemoveGroup(m_name, false);
    } else if (m_copy) {
        m_groups->CopyGroup(*m_copy, m_name);
    }
    m_exists = !m_exists;
}
