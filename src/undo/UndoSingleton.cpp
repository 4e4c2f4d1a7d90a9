#include "undo/UndoSingleton.h"

#include "foundation/DrillRevision.h"

#include <wx/log.h>

namespace {
std::unique_ptr<UndoSingleton> g_instance;
} // namespace

UndoSingleton& UndoSingleton::GetInstance()
{
    return prv_GetInstance();
}

UndoSingleton& UndoSingleton::prv_GetInstance()
{
    if (!g_instance)
        g_instance = std::make_unique<UndoSingleton>();
    return *g_instance;
}

void UndoSingleton::DestroyInstance()
{
    g_instance.reset();
}

UndoSingleton::UndoSingleton()
{
    // Room for the cap plus the one being added, so recording never reallocates.
    m_redoList.reserve(kMaxUndo + 1);
    m_undoList.reserve(kMaxUndo + 1);
}

UndoSingleton::~UndoSingleton()
{
    Clear();
}

void UndoSingleton::AddUndo(UndoAction* action)
{
    AddUndo(std::unique_ptr<UndoAction>(action));
}

void UndoSingleton::AddUndo(std::unique_ptr<UndoAction> action)
{
    if (!action) {
        wxLogError("UndoSingleton::AddUndo action is NULL");
        return;
    }
    // Recorded once its change is made: whatever was worked out from the drill before is out of date.
    crv::MarkDrillChanged();
    m_atSaved = false;
    m_undoList.push_back(std::move(action));
    m_redoList.clear();
    if (GetUndoCount() > kMaxUndo) {
        m_undoList.erase(m_undoList.begin());
        if (m_savedIndex > 0)
            --m_savedIndex;
    }
}

bool UndoSingleton::DropNewest(const UndoAction* action)
{
    if (!action || m_undoList.empty() || m_undoList.back().get() != action)
        return false;
    m_undoList.pop_back();
    // A save made after the action recorded a state that no walk along the lists reaches any more.
    if (m_savedIndex > GetUndoCount())
        m_savedIndex = -1;
    prv_UpdateSaved();
    return true;
}

void UndoSingleton::Undo()
{
    if (!m_undoList.empty()) {
        std::unique_ptr<UndoAction> action = std::move(m_undoList.back());
        m_undoList.pop_back();
        action->HandleUndo();
        crv::MarkDrillChanged();
        m_redoList.push_back(std::move(action));
    }
    prv_UpdateSaved();
}

void UndoSingleton::Redo()
{
    if (!m_redoList.empty()) {
        std::unique_ptr<UndoAction> action = std::move(m_redoList.back());
        m_redoList.pop_back();
        action->HandleUndo();
        crv::MarkDrillChanged();
        m_undoList.push_back(std::move(action));
    }
    prv_UpdateSaved();
}

void UndoSingleton::Clear()
{
    // Oldest first, as the actions were recorded.
    for (auto& a : m_undoList)
        a.reset();
    m_undoList.clear();
    for (auto& a : m_redoList)
        a.reset();
    m_redoList.clear();
    SetSaved(true);
}

void UndoSingleton::SetSaved(bool saved)
{
    m_atSaved = saved;
    if (saved)
        m_savedIndex = GetUndoCount();
}

void UndoSingleton::MarkChanged()
{
    crv::MarkDrillChanged();
    m_atSaved = false;
    m_savedIndex = -1;
}

void UndoSingleton::RevertToSaved()
{
    if (m_atSaved || m_savedIndex < 0)
        return;
    // Each step moves one action, so the walk ends; it stops early when the list it needs runs out, which
    // happens once the saved state was recorded over or fell off the undo list.
    while (GetUndoCount() > m_savedIndex && CanUndo())
        Undo();
    while (GetUndoCount() < m_savedIndex && CanRedo())
        Redo();
    prv_UpdateSaved();
}

UndoAction* UndoSingleton::GetUndoAt(int index) const
{
    if (index < 0 || index >= GetUndoCount())
        return nullptr;
    return m_undoList[static_cast<size_t>(index)].get();
}
