#include "model/PerformanceEventTallies.h"

#include "foundation/DebugBuffer.h"
#include "model/DrillSetListSingleton.h"
#include "model/Groups.h"
#include "model/PerformanceEventRect.h"
#include "model/PerformanceEventTally.h"
#include "model/PerformerListSingleton.h"

#include <wx/log.h>

#include <algorithm>

namespace {

int g_nextIdleSet = 1;

// The flag's width where there is no next count to measure against.
constexpr int kLoneCountWidth = 15;
constexpr int kFlagHeight = 10;

} // namespace

PerformanceEventTallies::~PerformanceEventTallies()
{
    ClearTallies();
}

PerformanceEventTally* PerformanceEventTallies::FindTally(int totalCounts) const
{
    for (const auto& t : m_tallies)
        if (t->totalCounts == totalCounts)
            return t.get();
    return nullptr;
}

void PerformanceEventTallies::CalculateTally(int set, bool removeOld)
{
    if (removeOld)
        RemoveTalliesOfSet(set);
    auto& sets = DrillSetListSingleton::GetInstance();
    if (set < 1 || set > sets.GetNumberOfSets())
        return;
    const int counts = sets.GetTotalCountsForSet(set);
    int index = sets.GetStartCountOfSet(set);
    for (int i = 0; i < counts; ++i, ++index) {
        auto tally = std::make_unique<PerformanceEventTally>();
        if (!PerformerListSingleton::GetInstance().AddCountEventsToTally(set, i, *tally))
            continue;
        tally->set = set;
        tally->count = i;
        tally->totalCounts = index;
        const auto same = std::find_if(
            m_tallies.begin(), m_tallies.end(), [index](const auto& t) { return t->totalCounts == index; });
        if (same != m_tallies.end()) {
            const long at = static_cast<long>(same - m_tallies.begin());
            GetDebugBuffer() << at << " : " << index << " totalCounts\n"
                             << "There is already a Tally for this count! " << set << ", " << at << ", " << index
                             << "\n";
            continue;
        }
        m_tallies.push_back(std::move(tally));
    }
}

void PerformanceEventTallies::RemoveTalliesOfSet(int set)
{
    for (auto i = m_selected.size(); i-- > 0;) {
        PerformanceEventRect* r = m_selected[i];
        if (r->parent && r->parent->set == set) {
            r->SetSelected(false);
            m_selected.erase(m_selected.begin() + static_cast<long>(i));
        }
    }
    // Copies of the set's flags would point at deleted tallies.
    m_dragged.erase(std::remove_if(m_dragged.begin(), m_dragged.end(),
                        [set](const auto& r) { return r->parent && r->parent->set == set; }),
        m_dragged.end());
    for (auto i = m_tallies.size(); i-- > 0;)
        if (m_tallies[i]->set == set)
            m_tallies.erase(m_tallies.begin() + static_cast<long>(i));
}

void PerformanceEventTallies::RecalculateAll()
{
    ClearTallies();
    const int sets = DrillSetListSingleton::GetInstance().GetNumberOfSets();
    for (int s = 1; s <= sets; ++s)
        CalculateTally(s, false);
}

void PerformanceEventTallies::ClearTallies()
{
    ClearSelectedEvents();
    m_tallies.clear();
}

void PerformanceEventTallies::ClearDraggedEvents()
{
    m_dragged.clear();
}

void PerformanceEventTallies::ClearSelectedEvents()
{
    ClearDraggedEvents();
    for (PerformanceEventRect* r : m_selected)
        r->SetSelected(false);
    m_selected.clear();
}

bool PerformanceEventTallies::IdleStep(bool& recalcPending, bool bandActive)
{
    if (!recalcPending)
        return false;
    const int sets = DrillSetListSingleton::GetInstance().GetNumberOfSets();
    if (g_nextIdleSet > sets && !bandActive) {
        recalcPending = false;
        g_nextIdleSet = 1;
        // Tallies of sets deleted since they were made.
        for (int set = sets + 1; prv_HasTalliesPast(sets); ++set)
            RemoveTalliesOfSet(set);
        return false;
    }
    CalculateTally(g_nextIdleSet, true);
    ++g_nextIdleSet;
    return true;
}

bool PerformanceEventTallies::prv_HasTalliesPast(int set) const
{
    return std::any_of(m_tallies.begin(), m_tallies.end(), [set](const auto& t) { return t->set > set; });
}

int PerformanceEventTallies::GetNextIdleSet()
{
    return g_nextIdleSet;
}

void PerformanceEventTallies::ResetIdleSet()
{
    g_nextIdleSet = 1;
}

void PerformanceEventTallies::CalculatePositions(const std::vector<int>& countPositions)
{
    if (countPositions.empty())
        return;
    const int last = static_cast<int>(countPositions.size()) - 1;
    for (const auto& tally : m_tallies) {
        const int c = tally->totalCounts;
        int x, w;
        if (c >= 0 && c < last) {
            x = countPositions[c];
            w = countPositions[c + 1] - x;
        } else {
            x = countPositions[last];
            w = last > 0 ? x - countPositions[last - 1] : kLoneCountWidth;
        }
        Groups* groups = tally->GetGroups();
        for (int g = 0; groups && g < groups->GetSize(); ++g) {
            const std::string name = groups->GetGroupAt(g)->GetName();
            const PerformanceEventRect::Row* row = PerformanceEventRect::FindRow(name);
            if (!row) {
                wxLogError("PanelTimeline::CalculatePerformanceEventPositions() Uncaptured event type=%s.", name);
                continue;
            }
            const wxRect rect(x, row->y, w, kFlagHeight);
            bool found = false;
            for (const auto& r : tally->GetRects())
                if (r->typeName == name) {
                    r->rect = rect;
                    r->parent = tally.get();
                    found = true;
                }
            if (!found) {
                auto r = std::make_unique<PerformanceEventRect>();
                r->typeName = name;
                r->typeCode = row->typeCode;
                r->rect = rect;
                r->parent = tally.get();
                tally->GetRects().push_back(std::move(r));
            }
        }
    }
}

void PerformanceEventTallies::AddSelectedRect(PerformanceEventRect* rect)
{
    if (!rect || std::find(m_selected.begin(), m_selected.end(), rect) != m_selected.end())
        return;
    rect->SetSelected(true);
    m_selected.push_back(rect);
}

void PerformanceEventTallies::RemoveSelectedRect(PerformanceEventRect* rect)
{
    const auto it = std::find(m_selected.begin(), m_selected.end(), rect);
    if (it == m_selected.end())
        return;
    rect->SetSelected(false);
    m_selected.erase(it);
}

void PerformanceEventTallies::StartDrag(int countIndex)
{
    ClearDraggedEvents();
    m_dragCountIndex = countIndex;
    for (const PerformanceEventRect* r : m_selected)
        m_dragged.push_back(std::make_unique<PerformanceEventRect>(*r));
}

void PerformanceEventTallies::MoveDraggedCopies(int countIndex, const std::vector<int>& countPositions)
{
    const int size = static_cast<int>(countPositions.size());
    if (size == 0)
        return;
    for (const auto& copy : m_dragged) {
        if (!copy->parent)
            continue;
        int d = countIndex + copy->parent->totalCounts - m_dragCountIndex;
        if (d < 0)
            d = 0;
        // The last position closes the last count, so no flag starts there.
        if (d >= size - 1)
            d = std::max(0, size - 2);
        copy->rect.x = countPositions[d];
    }
}

std::vector<PerformanceEventTallies::EventMove> PerformanceEventTallies::GetDropMoves(
    const std::function<bool(int x, int& set, int& count)>& momentAt) const
{
    struct Pending {
        EventMove move;
        int from;
        int shift;
    };
    auto& sets = DrillSetListSingleton::GetInstance();
    std::vector<Pending> pending;
    for (const auto& copy : m_dragged) {
        const PerformanceEventTally* tally = copy->parent;
        const Group* group = tally && tally->GetGroups() ? tally->GetGroups()->GetGroupByName(copy->typeName) : nullptr;
        int newSet = 0, newCount = 0;
        if (!group || !momentAt(copy->rect.x, newSet, newCount))
            continue;
        const int to = sets.GetStartCountOfSet(newSet) + newCount;
        pending.push_back({ { group, copy->typeCode, tally->set, tally->count, newSet, newCount }, tally->totalCounts,
            to - tally->totalCounts });
    }
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        const int ka = a.shift > 0 ? -a.from : a.from;
        const int kb = b.shift > 0 ? -b.from : b.from;
        return ka < kb;
    });
    std::vector<EventMove> moves;
    for (const auto& p : pending)
        moves.push_back(p.move);
    return moves;
}
