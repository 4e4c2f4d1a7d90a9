#include "model/Group.h"

#include "model/GroupableObject.h"
#include "model/Performer.h"

#include <wx/log.h>

#include <algorithm>

Group::Group(std::string name, bool isCopy, bool notifyMembers, bool isSubsetGroup)
    : m_name(std::move(name))
    , m_isCopy(isCopy)
    , m_notifyMembers(notifyMembers)
    , m_isSubsetGroup(isSubsetGroup)
{
}

Group::Group(const Group& other)
{
    *this = other;
}

Group::~Group()
{
    // Members told of their membership hear that the group is gone.
    if (m_notifyMembers && !m_isCopy)
        Clear();
}

Group& Group::operator=(const Group& other)
{
    if (this == &other)
        return *this;
    Clear();
    m_name = other.m_name;
    m_description = other.m_description;
    m_colour = other.m_colour;
    m_isCopy = other.m_isCopy;
    m_notifyMembers = other.m_notifyMembers;
    m_isSubsetGroup = other.m_isSubsetGroup;
    m_storedNames = other.m_storedNames;
    // Members are taken over as they are (owned ones stay owned), so this also works while a derived group is
    // being copy-constructed.
    other.prv_Prune();
    for (auto& member : other.m_members) {
        if (IndexOf(member.name) >= 0)
            continue;
        auto object = other.prv_Resolve(member);
        m_members.push_back(Member { member.name, object, member.owned });
        prv_Notify(object, true);
    }
    return *this;
}

std::shared_ptr<GroupableObject> Group::prv_Resolve(Member& member) const
{
    if (member.owned)
        return member.owned;
    return member.link.lock();
}

void Group::prv_Prune() const
{
    m_members.erase(std::remove_if(m_members.begin(), m_members.end(), [this](Member& m) { return !prv_Resolve(m); }),
        m_members.end());
}

void Group::prv_Notify(const std::shared_ptr<GroupableObject>& member, bool added) const
{
    if (!m_notifyMembers || !member)
        return;
    if (added)
        member->AddGroupName(m_name);
    else
        member->RemoveGroupName(m_name);
}

void Group::prv_InsertName(const std::string& name)
{
    if (name.empty())
        return;
    for (const auto& m : m_members)
        if (m.name == name)
            return;
    m_members.push_back(Member { name, {}, nullptr });
}

int Group::GetCount() const
{
    prv_Prune();
    return static_cast<int>(m_members.size());
}

std::shared_ptr<Performer> Group::GetPerformerAt(int location) const
{
    prv_Prune();
    if (location < 0 || location >= static_cast<int>(m_members.size())) {
        wxLogDebug("loc is out of range");
        return nullptr;
    }
    return std::dynamic_pointer_cast<Performer>(prv_Resolve(m_members[location]));
}

std::shared_ptr<Performer> Group::GetLastPerformer() const
{
    const int n = GetCount();
    return n > 0 ? GetPerformerAt(n - 1) : nullptr;
}

std::shared_ptr<GroupableObject> Group::GetAt(int index) const
{
    prv_Prune();
    if (index < 0 || index >= static_cast<int>(m_members.size()))
        return nullptr;
    return prv_Resolve(m_members[index]);
}

std::vector<std::string> Group::GetMemberNames() const
{
    prv_Prune();
    std::vector<std::string> names;
    names.reserve(m_members.size());
    for (const auto& m : m_members)
        names.push_back(m.name);
    return names;
}

bool Group::Contains(const std::string& name) const
{
    return IndexOf(name) >= 0;
}

int Group::IndexOf(const std::string& name) const
{
    prv_Prune();
    for (size_t i = 0; i < m_members.size(); ++i)
        if (m_members[i].name == name)
            return static_cast<int>(i);
    return -1;
}

bool Group::Insert(const std::shared_ptr<GroupableObject>& member)
{
    if (!member || Contains(member->GetName()))
        return false;
    Member m { member->GetName(), member, prv_OwnsMembers() ? member : nullptr };
    m_members.push_back(std::move(m));
    prv_Notify(member, true);
    return true;
}

void Group::InsertGroup(const Group& other)
{
    if (&other == this)
        return;
    const int n = other.GetCount();
    for (int i = 0; i < n; ++i)
        Insert(other.GetAt(i));
}

bool Group::Remove(const std::string& name)
{
    const int index = IndexOf(name);
    return index >= 0 && RemoveAt(index);
}

bool Group::RemoveAt(int index)
{
    prv_Prune();
    if (index < 0 || index >= static_cast<int>(m_members.size()))
        return false;
    auto object = prv_Resolve(m_members[index]);
    m_members.erase(m_members.begin() + index);
    prv_Notify(object, false);
    return true;
}

void Group::Clear()
{
    while (!m_members.empty()) {
        auto object = prv_Resolve(m_members.back());
        m_members.pop_back();
        prv_Notify(object, false);
    }
}

void Group::Reverse()
{
    prv_Prune();
    std::reverse(m_members.begin(), m_members.end());
}

void Group::RotateOrder(int offset)
{
    prv_Prune();
    const int n = static_cast<int>(m_members.size());
    if (n == 0 || offset < -n || offset > n)
        return;
    if (offset < 0)
        offset += n;
    if (offset == 0 || offset == n)
        return;
    std::rotate(m_members.begin(), m_members.begin() + offset, m_members.end());
}
