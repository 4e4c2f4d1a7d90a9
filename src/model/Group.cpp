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
        if (prv_Position(member.name) >= 0)
            continue;
        auto object = other.prv_Resolve(member);
        prv_Append(Member { member.name, object, member.owned });
        prv_Notify(object, true);
    }
    m_checkedExpiries = kUnchecked;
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
    // Read before the pass: an object that dies during it is looked at again next time.
    const std::uint64_t expiries = GroupableObject::GetLinkedExpiryCount();
    if (expiries == m_checkedExpiries)
        return;
    m_checkedExpiries = expiries;
    const size_t before = m_members.size();
    m_members.erase(std::remove_if(m_members.begin(), m_members.end(),
                        [this](Member& m) {
                            auto object = prv_Resolve(m);
                            if (object && !m.owned)
                                object->MarkLinked();
                            return !object;
                        }),
        m_members.end());
    if (m_members.size() != before)
        prv_Reindex();
}

void Group::prv_Reindex() const
{
    ++m_changes;
    m_index.clear();
    m_index.reserve(m_members.size());
    m_hasDuplicates = false;
    for (size_t i = 0; i < m_members.size(); ++i)
        if (!m_index.try_emplace(m_members[i].name, static_cast<int>(i)).second)
            m_hasDuplicates = true;
    m_indexedUpTo = m_members.size();
}

void Group::prv_MembersChanged() const
{
    prv_Reindex();
}

int Group::prv_Position(const std::string& name) const
{
    auto it = m_index.find(name);
    if (it == m_index.end())
        return -1;
    if (static_cast<size_t>(it->second) < m_indexedUpTo)
        return it->second;
    // Members were removed before this one: bring the positions after the first removal up to date.
    for (size_t i = m_indexedUpTo; i < m_members.size(); ++i)
        m_index.find(m_members[i].name)->second = static_cast<int>(i);
    m_indexedUpTo = m_members.size();
    return it->second;
}

void Group::prv_Append(Member member)
{
    ++m_changes;
    const size_t position = m_members.size();
    if (!m_index.try_emplace(member.name, static_cast<int>(position)).second)
        m_hasDuplicates = true;
    if (m_indexedUpTo == position)
        m_indexedUpTo = position + 1;
    m_members.push_back(std::move(member));
}

void Group::prv_Erase(size_t index) const
{
    ++m_changes;
    if (m_hasDuplicates) {
        m_members.erase(m_members.begin() + static_cast<std::ptrdiff_t>(index));
        prv_Reindex();
        return;
    }
    m_index.erase(m_members[index].name);
    m_members.erase(m_members.begin() + static_cast<std::ptrdiff_t>(index));
    m_indexedUpTo = std::min(m_indexedUpTo, index);
}

std::shared_ptr<GroupableObject> Group::prv_Live(int index) const
{
    if (auto object = prv_Resolve(m_members[index]))
        return object;
    // The object died while its destructor had not yet told the groups: look at every member now.
    m_checkedExpiries = kUnchecked;
    prv_Prune();
    if (index >= static_cast<int>(m_members.size()))
        return nullptr;
    return prv_Resolve(m_members[index]);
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
    if (name.empty() || prv_Position(name) >= 0)
        return;
    prv_Append(Member { name, {}, nullptr });
    // Found only when asked for: the next query checks it.
    m_checkedExpiries = kUnchecked;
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
    return std::dynamic_pointer_cast<Performer>(prv_Live(location));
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
    return prv_Live(index);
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
    return prv_Position(name);
}

bool Group::Insert(const std::shared_ptr<GroupableObject>& member)
{
    if (!member || Contains(member->GetName()))
        return false;
    const bool owns = prv_OwnsMembers();
    if (!owns)
        member->MarkLinked();
    prv_Append(Member { member->GetName(), member, owns ? member : nullptr });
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
    prv_Erase(static_cast<size_t>(index));
    prv_Notify(object, false);
    return true;
}

void Group::RemoveMembersOf(const Group& other)
{
    if (&other == this) {
        Clear();
        return;
    }
    prv_Prune();
    other.prv_Prune();
    std::vector<std::shared_ptr<GroupableObject>> removed;
    const size_t before = m_members.size();
    m_members.erase(std::remove_if(m_members.begin(), m_members.end(),
                        [&](Member& m) {
                            if (other.prv_Position(m.name) < 0)
                                return false;
                            removed.push_back(prv_Resolve(m));
                            return true;
                        }),
        m_members.end());
    if (m_members.size() != before)
        prv_Reindex();
    for (const auto& object : removed)
        prv_Notify(object, false);
}

void Group::Clear()
{
    while (!m_members.empty()) {
        auto object = prv_Resolve(m_members.back());
        prv_Erase(m_members.size() - 1);
        prv_Notify(object, false);
    }
}

void Group::Reverse()
{
    prv_Prune();
    std::reverse(m_members.begin(), m_members.end());
    prv_MembersChanged();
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
    prv_MembersChanged();
}
