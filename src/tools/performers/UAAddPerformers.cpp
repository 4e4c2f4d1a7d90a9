#include "tools/performers/UAAddPerformers.h"

#include "field/BullPen.h"
#include "field/Gui.h"
#include "forms/FormLine.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"

#include <boost/archive/text_iarchive.hpp>
#include <boost/archive/text_oarchive.hpp>

#include <sstream>

UAAddPerformers::UAAddPerformers()
    : UndoAction("UAAddPerformers")
{
    prv_Capture(m_before);
}

UAAddPerformers::~UAAddPerformers() = default;

void UAAddPerformers::Finish(const std::vector<std::shared_ptr<Performer>>& added)
{
    m_added = added;
    prv_Capture(m_after);
}

void UAAddPerformers::prv_Capture(State& state)
{
    auto& list = PerformerListSingleton::GetInstance();
    state.lastNumber = list.GetLastPerformerNumber();
    auto& sets = DrillSetListSingleton::GetInstance();
    state.set = sets.GetCurrentSet();
    state.count = sets.GetCurrentCount();
    state.selection = list.GetSelectionGroup(true)->GetMemberNames();
    BullPen& pen = Gui::GetInstance()->GetBullPen();
    std::ostringstream bytes;
    {
        boost::archive::text_oarchive ar(bytes);
        ar << static_cast<const BullPen&>(pen);
    }
    state.bullPen = bytes.str();
    state.penMembers.clear();
    for (const auto& line : pen.GetLines()) {
        std::unique_ptr<PerformerGroup> group(line->CreatePerformerGroup());
        if (!group)
            continue;
        for (const auto& performer : group->GetPerformers())
            if (performer)
                state.penMembers.push_back(std::make_unique<Performer>(*performer));
    }
}

void UAAddPerformers::prv_RestoreMembers(const State& state)
{
    auto& list = PerformerListSingleton::GetInstance();
    auto& sets = DrillSetListSingleton::GetInstance();
    for (const auto& copy : state.penMembers) {
        auto live = list.FindPerformer(copy->GetName());
        if (!live)
            continue;
        const int eventSelections = live->GetEventSelectionCount();
        *live = *copy;
        for (int i = 0; i < eventSelections; ++i)
            live->AddEventSelection();
        if (sets.GetNumberOfSets() > 0)
            live->SetCurrentSetAndCount(sets.GetCurrentSet(), sets.GetCurrentCount());
    }
}

void UAAddPerformers::prv_Apply(const State& state)
{
    auto& list = PerformerListSingleton::GetInstance();
    list.SetLastPerformerNumber(state.lastNumber);
    BullPen& pen = Gui::GetInstance()->GetBullPen();
    {
        std::istringstream bytes(state.bullPen);
        boost::archive::text_iarchive ar(bytes);
        ar >> pen;
    }
    // The rows replaced took their form off their performers, and the fix-up of the rows read drops performers
    // that lack it; the members get it back first. The fix-up re-arranges every set, so they are restored again.
    prv_RestoreMembers(state);
    pen.FinishLoad();
    prv_RestoreMembers(state);
    list.ClearSelection();
    for (const std::string& name : state.selection)
        list.SelectPerformer(name, false);
    auto& sets = DrillSetListSingleton::GetInstance();
    if (state.set <= sets.GetNumberOfSets())
        sets.SetCurrentSetAndCount(state.set, state.count);
    list.UpdateSelectionWidgets(true, true);
}

void UAAddPerformers::HandleUndo()
{
    auto& list = PerformerListSingleton::GetInstance();
    if (!m_undone) {
        for (auto it = m_added.rbegin(); it != m_added.rend(); ++it)
            list.DeletePerformer((*it)->GetName());
        prv_Apply(m_before);
    } else {
        for (const auto& performer : m_added)
            list.AddPerformer(performer);
        prv_Apply(m_after);
    }
    m_undone = !m_undone;
}
