#include "tools/view/ToolCanvasUsageMapping.h"

#include "foundation/Codes.h"
#include "foundation/VECTOR4.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/PerformerSetData.h"
#include "motion/MotionControl.h"
#include "tools/view/ToolCUMPanel.h"

#include <GL/gl.h>

namespace {
// Passed to OpenGL as it is: the components above 1 are clamped, so the paths show white at half opacity.
const VECTOR4 kUsageColour(40.0f, 40.0f, 40.0f, 0.5f);
} // namespace

ToolCanvasUsageMapping::ToolCanvasUsageMapping()
    : Tool(false)
{
}

ToolPanel* ToolCanvasUsageMapping::MakePanel(wxWindow* mainFrame)
{
    return new ToolCUMPanel(mainFrame);
}

void ToolCanvasUsageMapping::OnPanelMade()
{
    Tool::UpdateToolDisplay();
}

std::vector<std::pair<int, int>> ToolCanvasUsageMapping::EarlierSubsets()
{
    const DrillSetListSingleton& sets = DrillSetListSingleton::GetInstance();
    int currentSubset = 0;
    const int currentSet = sets.GetCurrentSet(&currentSubset);
    std::vector<std::pair<int, int>> positions;
    int set = 1;
    int subset = 0;
    for (int left = sets.GetTotalSubsetCount() - 1; left > 0; --left) {
        if (set == currentSet && subset == currentSubset)
            break;
        positions.emplace_back(set, subset);
        if (!sets.GetNextSubset(set, subset, set, subset))
            break;
    }
    return positions;
}

void ToolCanvasUsageMapping::Draw(int renderMode)
{
    // Never in the pick pass: the usage paths cannot be clicked.
    if (renderMode != crv::code::RENDER_DRAW)
        return;
    PerformerListSingleton& performers = PerformerListSingleton::GetInstance();
    // Plain translucent lines, whatever the field left switched on.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const auto& [set, subset] : EarlierSubsets()) {
        const std::unique_ptr<PerformerGroup> group = performers.GetPerformersInSubset(set, subset);
        for (int i = 0; group && i < group->GetCount(); ++i) {
            const auto performer = group->GetPerformerAt(i);
            PerformerSetData* data = performer ? performer->GetSetData(set) : nullptr;
            auto* motion = data ? dynamic_cast<MotionControl*>(data->GetMotionControl()) : nullptr;
            if (!motion)
                continue;
            motion->SetColour(kUsageColour);
            motion->Draw(renderMode, false);
        }
    }
    glPopAttrib();
}
