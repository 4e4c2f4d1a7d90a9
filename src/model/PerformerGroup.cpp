#include "model/PerformerGroup.h"

#include "model/Performer.h"
#include "model/PerformerListSingleton.h"

#include <algorithm>

PerformerGroup::PerformerGroup(std::string name, bool isCopy, bool notifyMembers, bool isSubsetGroup)
    : Group(std::move(name), isCopy, notifyMembers, isSubsetGroup)
{
}

std::unique_ptr<Group> PerformerGroup::Clone() const
{
    return std::make_unique<PerformerGroup>(*this);
}

bool PerformerGroup::Insert(const std::shared_ptr<GroupableObject>& member)
{
    if (!std::dynamic_pointer_cast<Performer>(member))
        return false;
    return Group::Insert(member);
}

std::shared_ptr<GroupableObject> PerformerGroup::prv_Resolve(Member& member) const
{
    if (auto live = member.link.lock())
        return live;
    // The performer was replaced (a drill was read, an undo swapped it): find it again by name.
    auto found = PerformerListSingleton::GetInstance().FindPerformer(member.name);
    if (found)
        found->MarkLinked();
    member.link = found;
    return found;
}

std::vector<std::shared_ptr<Performer>> PerformerGroup::GetPerformers() const
{
    prv_Prune();
    std::vector<std::shared_ptr<Performer>> out;
    out.reserve(m_members.size());
    for (Member& member : m_members)
        if (auto p = std::dynamic_pointer_cast<Performer>(prv_Resolve(member)))
            out.push_back(std::move(p));
    return out;
}

std::shared_ptr<Performer> PerformerGroup::FindPerformer(const std::string& name) const
{
    const int index = IndexOf(name);
    return index >= 0 ? GetPerformerAt(index) : nullptr;
}

int PerformerGroup::Erase(int index)
{
    RemoveAt(index);
    return index;
}

void PerformerGroup::MoveUp(int index)
{
    const int n = GetCount();
    if (index > 0 && index < n) {
        std::swap(m_members[index], m_members[index - 1]);
        prv_MembersChanged();
    }
}

void PerformerGroup::MoveDown(int index)
{
    const int n = GetCount();
    if (index >= 0 && index < n - 1) {
        std::swap(m_members[index], m_members[index + 1]);
        prv_MembersChanged();
    }
}

void PerformerGroup::SortHorizontal()
{
    prv_Prune();
    std::sort(m_members.begin(), m_members.end(), [this](Member& a, Member& b) {
        auto pa = std::static_pointer_cast<Performer>(prv_Resolve(a));
        auto pb = std::static_pointer_cast<Performer>(prv_Resolve(b));
        return pa->GetCurrentPosition().x < pb->GetCurrentPosition().x;
    });
    prv_MembersChanged();
}

void PerformerGroup::SortVertical()
{
    prv_Prune();
    std::sort(m_members.begin(), m_members.end(), [this](Member& a, Member& b) {
        auto pa = std::static_pointer_cast<Performer>(prv_Resolve(a));
        auto pb = std::static_pointer_cast<Performer>(prv_Resolve(b));
        return pa->GetCurrentPosition().y < pb->GetCurrentPosition().y;
    });
    prv_MembersChanged();
}

void PerformerGroup::prv_Reorder(const std::vector<int>& order)
{
    std::vector<Member> reordered;
    reordered.reserve(order.size());
    for (int i : order)
        reordered.push_back(m_members[i]);
    m_members.swap(reordered);
    prv_MembersChanged();
}

void PerformerGroup::ABStraightOrder()
{
    const int n = GetCount();
    if (n < 3)
        return;
    std::vector<int> order;
    for (int i = 0; i < n; i += 2)
        order.push_back(i);
    for (int i = 1; i < n; i += 2)
        order.push_back(i);
    prv_Reorder(order);
}

void PerformerGroup::ABLoopOrder()
{
    const int n = GetCount();
    if (n < 3)
        return;
    std::vector<int> order;
    for (int i = 0; i < n; i += 2)
        order.push_back(i);
    for (int i = (n % 2 == 0) ? n - 1 : n - 2; i >= 1; i -= 2)
        order.push_back(i);
    prv_Reorder(order);
}
