#include "model/PerformanceEventRect.h"

#include "model/Group.h"
#include "model/Groups.h"
#include "model/PerformanceEventTally.h"
#include "model/Performer.h"

#include <wx/log.h>

#include <iterator>

namespace {

const PerformanceEventRect::Row kRows[] = {
    { "angleUpperBody", 1700, 74 },
    { "equipmentChange", 1702, 92 },
    { "equipmentTexture", 1708, 110 },
    { "equipmentPose", 1705, 128 },
    { "marchingTechnique", 1706, 146 },
    { "uniformChange", 1707, 164 },
    { "angleLowerBody", 1701, 182 },
    { "animationEvent", 1704, 200 },
};

} // namespace

const PerformanceEventRect::Row* PerformanceEventRect::GetRows(int& count)
{
    count = static_cast<int>(std::size(kRows));
    return kRows;
}

const PerformanceEventRect::Row* PerformanceEventRect::FindRow(const std::string& typeName)
{
    for (const Row& row : kRows)
        if (typeName == row.typeName)
            return &row;
    return nullptr;
}

void PerformanceEventRect::SetSelected(bool select)
{
    if (select != m_selected) {
        Groups* groups = parent ? parent->GetGroups() : nullptr;
        if (!groups)
            wxLogError("PerformanceEventRect::SetSelected _parent->_groups does not exist");
        else if (const Group* group = groups->GetGroupByName(typeName))
            for (int i = 0; i < group->GetCount(); ++i)
                if (auto performer = group->GetPerformerAt(i)) {
                    if (select)
                        performer->AddEventSelection();
                    else
                        performer->RemoveEventSelection();
                }
    }
    m_selected = select;
}
