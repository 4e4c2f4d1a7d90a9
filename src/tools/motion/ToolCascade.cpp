#include "tools/motion/ToolCascade.h"

#include "model/Group.h"
#include "model/Performer.h"
#include "tools/motion/ToolCascadePanel.h"

#include <algorithm>
#include <ctime>
#include <random>

namespace {

ToolCascade::Order InGroupOrder(const Group& group)
{
    ToolCascade::Order list;
    for (int i = 0; i < group.GetCount(); ++i)
        if (auto performer = group.GetPerformerAt(i))
            list.push_back(performer);
    return list;
}

// Reseeded from the clock in seconds at every build, so a departure and an arrival built from the group order
// within the same second come out alike.
void Shuffle(ToolCascade::Order& list)
{
    std::mt19937 generator(static_cast<unsigned>(std::time(nullptr)));
    for (size_t i = 1; i < list.size(); ++i) {
        std::uniform_int_distribution<size_t> pick(0, i);
        std::swap(list[i], list[pick(generator)]);
    }
}

// Group counts and intervals become divisors; the panel's spins never go below one, this keeps other callers safe.
int AtLeastOne(int value)
{
    return std::max(1, value);
}

} // namespace

ToolCascade::ToolCascade()
    : Tool(false)
{
}

ToolCascade::~ToolCascade() = default;

ToolPanel* ToolCascade::MakePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolCascadePanel(mainFrame);
    panel->SetOwnerTool(this);
    m_lastChanged = kDepGroupCount;
    return panel;
}

void ToolCascade::OnPanelMade()
{
    GetPanel()->UpdateToolDisplay();
}

bool ToolCascade::CompareByDistance(const Performer& a, const Performer& b, int set, int subset)
{
    const float la = a.GetLengthOfPathForSet(set, subset);
    const float lb = b.GetLengthOfPathForSet(set, subset);
    if (la != lb)
        return la > lb;
    const VECTOR3 pa = a.GetPositionAtSubset(set, subset);
    const VECTOR3 pb = b.GetPositionAtSubset(set, subset);
    if (pa.y != pb.y)
        return pa.y > pb.y;
    return pa.x > pb.x;
}

void ToolCascade::BuildDepartureOrder(const Group& selection, int set, int subset)
{
    m_departureList = InGroupOrder(selection);
    switch (m_departureOrder) {
    case kDepReverse:
        std::reverse(m_departureList.begin(), m_departureList.end());
        break;
    case kDepByDistance:
        std::sort(m_departureList.begin(), m_departureList.end(),
            [set, subset](const auto& a, const auto& b) { return CompareByDistance(*a, *b, set, subset); });
        break;
    case kDepRandom:
        Shuffle(m_departureList);
        break;
    default:
        break;
    }
}

bool ToolCascade::IsArrivalOrderMatching() const
{
    if (m_arrivalOrder == kArrMatch)
        return true;
    return (m_departureOrder == kDepSelection && m_arrivalOrder == kArrSelection)
        || (m_departureOrder == kDepByDistance && m_arrivalOrder == kArrByDistance)
        || (m_departureOrder == kDepReverse && m_arrivalOrder == kArrReverse);
}

void ToolCascade::BuildArrivalOrder(const Group& selection, int set, int subset)
{
    if (IsArrivalOrderMatching()) {
        m_arrivalList = m_departureList;
        return;
    }
    switch (m_arrivalOrder) {
    case kArrReverseStepoff:
        m_arrivalList.assign(m_departureList.rbegin(), m_departureList.rend());
        break;
    case kArrReverse:
        m_arrivalList = InGroupOrder(selection);
        std::reverse(m_arrivalList.begin(), m_arrivalList.end());
        break;
    case kArrByDistance:
        m_arrivalList = InGroupOrder(selection);
        std::sort(m_arrivalList.begin(), m_arrivalList.end(),
            [set, subset](const auto& a, const auto& b) { return CompareByDistance(*b, *a, set, subset); });
        break;
    case kArrRandom:
        m_arrivalList = InGroupOrder(selection);
        Shuffle(m_arrivalList);
        break;
    default:
        m_arrivalList = InGroupOrder(selection);
        break;
    }
}

int ToolCascade::GetEarliestArrivalCount() const
{
    if (IsArrivalOrderMatching())
        return m_depFirstCount + m_depInterval;
    return m_depInterval * m_depGroupCount + m_depFirstCount;
}

void ToolCascade::BalanceGroups(int n, int c)
{
    // A first count more than one interval past the subset's end would leave room for no group at all; one group
    // is the least, so that no group count becomes a divisor of 0.
    const int maxDep = AtLeastOne((c - m_depFirstCount + 1) / AtLeastOne(m_depInterval) + 1);
    const int maxArr = AtLeastOne((c - m_arrFirstCount + 2) / AtLeastOne(m_arrInterval) + 1);
    const int people = AtLeastOne(n);
    // A size the designer chose that leaves the last group empty shrinks until the last group has somebody.
    auto fitSize = [n](int& size, int groups) {
        if (groups > 1 && n <= (groups - 1) * size)
            size = n / (groups - 1) - 1;
        if (n < size)
            size = n;
    };
    switch (m_lastChanged) {
    case kArrFirstCount:
    case kArrGroupCount:
        m_arrGroupCount = AtLeastOne(std::min({ m_arrGroupCount, maxArr, people }));
        m_arrGroupSize = n / m_arrGroupCount;
        break;
    case kDepFirstCount:
    case kDepGroupCount:
        m_depGroupCount = AtLeastOne(std::min({ m_depGroupCount, maxDep, people }));
        m_depGroupSize = n / m_depGroupCount;
        break;
    case kDepGroupSize:
        fitSize(m_depGroupSize, m_depGroupCount);
        break;
    case kArrGroupSize:
        fitSize(m_arrGroupSize, m_arrGroupCount);
        break;
    case kArrInterval:
        m_arrGroupCount = maxArr;
        m_arrGroupSize = n / m_arrGroupCount;
        break;
    case kDepInterval:
        m_depGroupCount = maxDep;
        m_depGroupSize = n / m_depGroupCount;
        break;
    case kSelectionChanged:
        m_depGroupCount = m_arrGroupCount = 1;
        m_depGroupSize = m_arrGroupSize = n;
        break;
    default:
        break;
    }
    if (m_arrGroupSize <= 0)
        m_arrGroupSize = 1;
    if (m_depGroupSize <= 0)
        m_depGroupSize = 1;
    const int earliest = GetEarliestArrivalCount();
    if (m_arrival && m_departure && m_arrFirstCount < earliest) {
        m_arrFirstCount = earliest;
        m_arrGroupCount = AtLeastOne(std::min((c - earliest + 2) / AtLeastOne(m_arrInterval) + 1, n));
        m_arrGroupSize = n / m_arrGroupCount;
    }
    m_lastChanged = kBalanced;
}

void ToolCascade::ApplyCascade(int set, int subset, int c)
{
    if (m_departure) {
        int hold = -1;
        int leftInGroup = 0;
        int remaining = static_cast<int>(m_departureList.size());
        int groupsLeft = m_depGroupCount;
        for (const auto& performer : m_departureList) {
            if (leftInGroup <= 0) {
                if (groupsLeft <= 1) {
                    leftInGroup = remaining;
                } else {
                    leftInGroup = m_depGroupSize;
                    remaining -= leftInGroup;
                }
                --groupsLeft;
                hold = hold < 0 ? m_depFirstCount - 1 : hold + m_depInterval;
            }
            performer->SetSubsetStartHold(set, subset, hold);
            --leftInGroup;
        }
    }
    if (m_arrival) {
        int hold = c + 1;
        int leftInGroup = 0;
        int remaining = static_cast<int>(m_arrivalList.size());
        int groupsLeft = m_arrGroupCount;
        for (const auto& performer : m_arrivalList) {
            if (leftInGroup <= 0) {
                if (groupsLeft <= 1) {
                    leftInGroup = remaining;
                } else {
                    leftInGroup = remaining / groupsLeft;
                    remaining -= leftInGroup;
                }
                --groupsLeft;
                hold = hold > c ? c + 1 - m_arrFirstCount : std::max(0, hold - m_arrInterval);
            }
            performer->SetSubsetEndHold(set, subset, hold);
            --leftInGroup;
        }
    }
}

void ToolCascade::ClearHolds(int set, int subset, const Group& group)
{
    for (int i = 0; i < group.GetCount(); ++i)
        if (auto performer = group.GetPerformerAt(i))
            performer->RemoveSubHolds(set, subset);
}
