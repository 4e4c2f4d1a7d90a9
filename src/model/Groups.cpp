#include "model/Groups.h"

#include "foundation/ArchiveTypes.h"
#include "model/ObjectGroup.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"

#include <wx/log.h>

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <algorithm>
#include <stdexcept>

Groups::Groups(bool notifyMembers)
    : m_notifyMembers(notifyMembers)
{
}

Groups::Groups(const Groups& other)
{
    *this = other;
}

Groups& Groups::operator=(const Groups& other)
{
    if (this == &other)
        return *this;
    m_groups.clear();
    m_notifyMembers = other.m_notifyMembers;
    for (const auto& g : other.m_groups)
        m_groups.push_back(g->Clone());
    return *this;
}

Groups::~Groups() = default;

Group* Groups::GetGroupAt(int index) const
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    return m_groups[index].get();
}

Group* Groups::GetGroupByName(const std::string& name) const
{
    for (const auto& g : m_groups)
        if (g->GetName() == name)
            return g.get();
    return nullptr;
}

PerformerGroup* Groups::GetPerformerGroup(const std::string& name) const
{
    return dynamic_cast<PerformerGroup*>(GetGroupByName(name));
}

ObjectGroup* Groups::GetObjectGroup(const std::string& name) const
{
    return dynamic_cast<ObjectGroup*>(GetGroupByName(name));
}

int Groups::GetGroupMemberCount(const std::string& name) const
{
    const Group* g = GetGroupByName(name);
    return g ? g->GetCount() : 0;
}

bool Groups::AddGroup(std::unique_ptr<Group> group)
{
    if (!group || GetGroupByName(group->GetName()))
        return false;
    m_groups.push_back(std::move(group));
    return true;
}

bool Groups::InsertGroupAt(int index, std::unique_ptr<Group> group)
{
    if (!group || GetGroupByName(group->GetName()))
        return false;
    index = std::clamp(index, 0, GetSize());
    m_groups.insert(m_groups.begin() + index, std::move(group));
    return true;
}

int Groups::IndexOfGroup(const std::string& name) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (m_groups[i]->GetName() == name)
            return i;
    return -1;
}

bool Groups::AddToPerformerGroup(const std::string& groupName, const std::shared_ptr<Performer>& performer)
{
    PerformerGroup* g = GetPerformerGroup(groupName);
    if (!g) {
        if (GetGroupByName(groupName)) {
            wxLogWarning("Groups::AddToPerformerGroup: group %s is not a performer group", groupName);
            return false;
        }
        auto created = std::make_unique<PerformerGroup>(groupName, false, m_notifyMembers);
        g = created.get();
        m_groups.push_back(std::move(created));
    }
    return g->Insert(performer);
}

bool Groups::AddToObjectGroup(const std::string& groupName, const std::shared_ptr<GroupableObject>& object)
{
    ObjectGroup* g = GetObjectGroup(groupName);
    if (!g) {
        if (GetGroupByName(groupName)) {
            wxLogWarning("Groups::AddToObjectGroup: group %s is not an object group", groupName);
            return false;
        }
        auto created = std::make_unique<ObjectGroup>(groupName, false, m_notifyMembers);
        g = created.get();
        m_groups.push_back(std::move(created));
    }
    return g->Insert(object);
}

bool Groups::AddGroupToPerformerGroup(const Group& group, const std::string& name)
{
    bool all = true;
    const int n = group.GetCount();
    for (int i = 0; i < n; ++i) {
        auto p = group.GetPerformerAt(i);
        if (!p || !AddToPerformerGroup(name, p))
            all = false;
    }
    if (n == 0 && !GetGroupByName(name))
        m_groups.push_back(std::make_unique<PerformerGroup>(name, false, m_notifyMembers));
    return all;
}

bool Groups::CopyGroup(const Group& source, const std::string& name)
{
    if (name.empty()) {
        wxLogError("Groups::CopyGroup: a group needs a name");
        return false;
    }
    RemoveGroup(name, false);
    auto copy
        = std::make_unique<PerformerGroup>(name, source.IsCopy(), source.GetNotifyMembers(), source.IsSubsetGroup());
    copy->SetDescription(source.GetDescription());
    copy->SetColour(source.GetColour());
    copy->SetStoredNames(source.GetStoredNames());
    copy->InsertGroup(source);
    m_groups.push_back(std::move(copy));
    return true;
}

void Groups::RemoveGroup(const std::string& name, bool copyFlag)
{
    auto it = std::find_if(m_groups.begin(), m_groups.end(), [&](const auto& g) { return g->GetName() == name; });
    if (it == m_groups.end())
        return;
    (*it)->SetIsCopy(copyFlag);
    m_groups.erase(it);
}

bool Groups::RemoveFromGroup(const std::string& groupName, const std::string& objectName)
{
    Group* g = GetGroupByName(groupName);
    return g && g->Remove(objectName);
}

void Groups::RemoveSubsetGroups()
{
    m_groups.erase(std::remove_if(m_groups.begin(), m_groups.end(), [](const auto& g) { return g->IsSubsetGroup(); }),
        m_groups.end());
}

void Groups::Clear()
{
    m_groups.clear();
}

template <class Archive> void Groups::save(Archive& ar, const unsigned int /*version*/) const
{
    ar << m_notifyMembers;
    const int count = GetSize();
    ar << count;
    for (const auto& g : m_groups) {
        const int kind = g->GetKind();
        ar << kind;
        ar << g->m_name;
        ar << g->m_description;
        ar << g->m_colour;
        ar << g->m_isCopy;
        ar << g->m_notifyMembers;
        ar << g->m_isSubsetGroup;
        ar << g->m_storedNames;
        const std::vector<std::string> members = g->GetMemberNames();
        ar << members;
    }
}

template <class Archive> void Groups::load(Archive& ar, const unsigned int version)
{
    if (version > 0)
        throw std::runtime_error("Groups: record version " + std::to_string(version) + " is newer than this program");
    std::vector<std::unique_ptr<Group>> groups;
    bool notify = false;
    ar >> notify;
    int count = 0;
    ar >> count;
    if (count < 0)
        throw std::runtime_error("Groups: negative group count");
    for (int i = 0; i < count; ++i) {
        int kind = 0;
        ar >> kind;
        std::unique_ptr<Group> g;
        if (kind == Group::kPerformerGroup)
            g = std::make_unique<PerformerGroup>();
        else if (kind == Group::kObjectGroup)
            g = std::make_unique<ObjectGroup>();
        else
            throw std::runtime_error("Groups: unknown group kind " + std::to_string(kind));
        ar >> g->m_name;
        ar >> g->m_description;
        ar >> g->m_colour;
        ar >> g->m_isCopy;
        ar >> g->m_notifyMembers;
        ar >> g->m_isSubsetGroup;
        ar >> g->m_storedNames;
        std::vector<std::string> members;
        ar >> members;
        for (const auto& name : members) {
            if (kind == Group::kObjectGroup)
                g->Insert(std::make_shared<GroupableObject>(name));
            else
                g->prv_InsertName(name);
        }
        groups.push_back(std::move(g));
    }
    m_groups.swap(groups);
    m_notifyMembers = notify;
}

template void Groups::save(boost::archive::text_oarchive&, const unsigned int) const;
template void Groups::load(boost::archive::text_iarchive&, const unsigned int);
