#include "undo/UAInsertSetAtCount.h"

#include "model/Group.h"
#include "undo/UAConvertSetToSubset.h"
#include "undo/UACreateSubset.h"

UAInsertSetAtCount::UAInsertSetAtCount(int set, int subset, int count, bool present)
    : UndoAction("UndoAction")
    , m_subsetAction(std::make_unique<UACreateSubset>(set, subset + 1, count, present))
    , m_set(set)
    , m_subset(subset)
    , m_count(count)
    , m_present(present)
{
}

UAInsertSetAtCount::~UAInsertSetAtCount() = default;

void UAInsertSetAtCount::CreateConvertAction()
{
    m_convert = std::make_unique<UAConvertSetToSubset>(m_set + 1, 0, false, false, nullptr);
}

void UAInsertSetAtCount::HandleUndo()
{
    if (m_present) {
        if (m_convert)
            m_convert->HandleUndo();
        m_subsetAction->HandleUndo();
    } else {
        m_subsetAction->HandleUndo();
        if (m_convert)
            m_convert->HandleUndo();
    }
    m_present = !m_present;
}
