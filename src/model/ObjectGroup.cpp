#include "model/ObjectGroup.h"

#include "model/GroupableObject.h"

ObjectGroup::ObjectGroup(std::string name, bool isCopy, bool notifyMembers, bool isSubsetGroup)
    : Group(std::move(name), isCopy, notifyMembers, isSubsetGroup)
{
}

std::unique_ptr<Group> ObjectGroup::Clone() const
{
    return std::make_unique<ObjectGroup>(*this);
}

void ObjectGroup::Replace(const std::string& name, const std::shared_ptr<GroupableObject>& object)
{
    if (!object)
        return;
    const int index = IndexOf(name);
    if (index < 0) {
        Insert(object);
        return;
    }
    m_members[index] = Member { object->GetName(), object, object };
    prv_MembersChanged();
}
