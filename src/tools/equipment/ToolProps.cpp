#include "tools/equipment/ToolProps.h"

#include "equipment/Prop.h"
#include "equipment/PropMulti.h"
#include "field/Gui.h"
#include "foundation/Codes.h"
#include "frame/DrillFrame.h"
#include "frame/ToggleToolbar.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "motion/CEAngleUpperBody.h"
#include "motion/CountEventState.h"
#include "tools/equipment/ToolPrPanel.h"

#include <GL/gl.h>

namespace {

const VECTOR3 kHighlighted(0.3f, 0.3f, 1.0f);
const VECTOR3 kOtherSelected(1.0f, 0.0f, 0.0f);
const VECTOR3 kOtherCombined(0.2f, 0.0f, 0.2f);

PropBase* PropOf(const Performer& performer)
{
    return dynamic_cast<PropBase*>(performer.GetProp());
}

void RefreshFrame()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

} // namespace

ToolProps::ToolProps()
    : Tool(false)
{
    PerformerListSingleton::GetInstance().SetShowProps(true);
    if (DrillFrame* frame = GetDrillFrame())
        if (ToggleToolbar* toggles = frame->GetToggleToolbar())
            toggles->UpdateToggles();
}

ToolProps::~ToolProps()
{
    PerformerListSingleton::GetInstance().SetFollowCamTarget(std::string());
    PerformerListSingleton::GetInstance().SetFollowCam(false);
}

ToolPanel* ToolProps::MakePanel(wxWindow* mainFrame)
{
    m_panel = new ToolPrPanel(mainFrame);
    return m_panel;
}

void ToolProps::OnPanelMade()
{
    m_panel->SetTool(this);
    m_panel->UpdateToolDisplay();
}

void ToolProps::UpdateToolDisplay()
{
    if (m_panel)
        m_panel->UpdateToolDisplay();
}

bool ToolProps::IsBusy()
{
    return m_panel && m_panel->IsCombinedEditMode();
}

bool ToolProps::IsCurrentProp(const std::string& performerName) const
{
    return m_panel && performerName == m_panel->GetCurrentPropName();
}

crv::misc::PropPlacement ToolProps::PlacementOf(const Performer& performer)
{
    crv::misc::PropPlacement placement;
    placement.position = performer.GetCurrentPosition();
    const auto* state = dynamic_cast<const CountEventState*>(performer.GetCurrentEventState());
    if (const CEAngleUpperBody* facing = state ? state->GetAngleUpperBody() : nullptr)
        placement.facing = facing->GetAngle();
    return placement;
}

void ToolProps::Draw(int renderMode)
{
    if (!m_panel)
        return;
    const bool pick = renderMode != crv::code::RENDER_DRAW;
    const bool combined = m_panel->IsCombinedEditMode();
    if (pick && !combined) {
        // The selected props are picked as the performers they are, so they can still be chosen and dragged;
        // nothing else the tool draws is meant to be picked then.
        glLoadName(crv::code::PICK_PERFORMERS);
        m_panel->SetSelectedPropsDrawn(true);
        PerformerListSingleton::GetInstance().DrawAllPerformers(crv::code::RENDER_PICK, -2, -1);
        m_panel->SetSelectedPropsDrawn(false);
        return;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    glPushName(crv::code::PROPS_TOOL);
    glPushName(0);
    for (int i = 0; i < m_panel->GetPropGroup().GetCount(); ++i)
        prv_DrawMember(i, renderMode);
    glPopName();
    glPopName();
    glPopAttrib();
}

void ToolProps::prv_DrawMember(int index, int renderMode)
{
    glLoadName(static_cast<GLuint>(index));
    const auto performer = m_panel->GetPropGroup().GetPerformerAt(index);
    PropBase* prop = performer ? PropOf(*performer) : nullptr;
    if (!prop)
        return;
    const bool combined = m_panel->IsCombinedEditMode();
    const bool current = index == m_panel->GetCurrentIndex();
    const crv::misc::PropPlacement placement = PlacementOf(*performer);
    glColor3f(1.0f, 1.0f, 1.0f);
    glPushMatrix();
    glTranslatef(placement.position.x, placement.position.y, placement.position.z);
    glRotatef(placement.facing, 0.0f, 0.0f, 1.0f);
    if (!combined) {
        if (current)
            Gui::GetInstance()->DrawDiamondHighlight();
        prop->DrawGL(renderMode, true, current ? kHighlighted : kOtherSelected, current ? 3.0f : 1.0f);
    } else if (current && prop->IsMulti()) {
        auto& parts = static_cast<PropMulti&>(*prop);
        glPushName(0);
        for (unsigned i = 0; i < parts.GetCount(); ++i) {
            Prop* part = parts.GetProp(i);
            glLoadName(i);
            const bool highlighted = static_cast<int>(i) == m_panel->GetChildIndex();
            if (highlighted) {
                glPushName(WidgetRotate::NAME);
                m_rotate.Draw(renderMode, true);
                glPopName();
            }
            part->DrawGL(renderMode, true, highlighted ? kHighlighted : kOtherSelected, highlighted ? 3.0f : 1.0f);
        }
        glPopName();
    } else {
        prop->DrawGL(renderMode, true, kOtherCombined, 1.0f);
    }
    glPopMatrix();
}

bool ToolProps::OnLeftDown(VECTOR3&)
{
    return !(m_panel && m_panel->IsCombinedEditMode());
}

void ToolProps::SetSelection(int count, const unsigned* names)
{
    if (!m_panel || count < 2 || !names || !m_panel->IsCombinedEditMode()
        || static_cast<int>(names[0]) != m_panel->GetCurrentIndex())
        return;
    Tool::SetSelection(count, names);
    if (count == 2)
        m_panel->SetChildIndex(static_cast<int>(names[1]));
    UpdateRotateWidget();
    // The drag that follows changes the combined prop: one step takes it back.
    m_panel->RecordPropUndo(false, false, ToolPrPanel::kNone);
}

void ToolProps::UpdateRotateWidget()
{
    if (!m_panel || !m_panel->IsCombinedEditMode())
        return;
    if (const Prop* part = m_panel->GetCurrentSingleProp(false)) {
        m_rotate.SetAngle(part->GetAngle());
        m_rotate.SetCenter(VECTOR2(part->GetPosition().x, part->GetPosition().y));
    }
}

void ToolProps::OnMouseMotion(VECTOR3 point)
{
    const std::vector<unsigned>& picked = GetPickedNames();
    if (picked.empty())
        return;
    if (m_panel && m_panel->IsCombinedEditMode()) {
        const auto performer = m_panel->GetCurrentPerformer();
        PropBase* whole = performer ? PropOf(*performer) : nullptr;
        Prop* part = whole && whole->IsMulti() && picked.size() >= 2
            ? static_cast<PropMulti*>(whole)->GetProp(picked[1])
            : nullptr;
        if (!part)
            return;
        const VECTOR3 local = crv::misc::ToCarrierFrame(point, PlacementOf(*performer));
        if (HasHandleHit() && picked.size() >= 4) {
            m_rotate.Drag(local, static_cast<int>(picked[3]));
            part->SetAngle(static_cast<float>(m_rotate.GetAngle()));
            part->SetPosition(VECTOR3(m_rotate.GetCenter().x, m_rotate.GetCenter().y, 0.0f));
        } else {
            part->SetPosition(local);
            UpdateRotateWidget();
        }
    }
    RefreshFrame();
    if (m_panel)
        m_panel->UpdateToolDisplay();
}
