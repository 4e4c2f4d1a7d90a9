#include "tools/performers/ToolPerformerEditor.h"

#include "field/Gui.h"
#include "foundation/Codes.h"
#include "model/Performer.h"
#include "tools/performers/ToolPEPanel.h"

#include <GL/gl.h>

ToolPerformerEditor::ToolPerformerEditor()
    : Tool(false)
{
}

ToolPanel* ToolPerformerEditor::MakePanel(wxWindow* mainFrame)
{
    auto* panel = new ToolPEPanel(mainFrame);
    panel->SetOwnerTool(this);
    return panel;
}

void ToolPerformerEditor::Draw(int renderMode)
{
    auto* panel = dynamic_cast<ToolPEPanel*>(GetPanel());
    if (renderMode != crv::code::RENDER_DRAW || !panel)
        return;
    const auto shown = panel->GetShownPerformer();
    if (!shown)
        return;
    const VECTOR3& at = shown->GetCurrentPosition();
    glColor3f(1.0f, 1.0f, 1.0f);
    glPushMatrix();
    glTranslatef(at.x, at.y, at.z);
    Gui::GetInstance()->DrawDiamondHighlight();
    glPopMatrix();
}
