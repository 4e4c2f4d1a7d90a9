// Mouse and focus input of the page view: pan with the right button, wheel zoom, the left press's hit tests on
// labels, arrow nodes, text boxes and performers, the rubber band, and the hand-over to the page tools.

#include "print/DrillPanel.h"

#include "field/Gui.h"
#include "foundation/Bezier.h"
#include "foundation/Codes.h"
#include "model/DrillSet.h"
#include "model/DrillSetListSingleton.h"
#include "model/Performer.h"
#include "model/PerformerGroup.h"
#include "model/PerformerListSingleton.h"
#include "model/Subset.h"
#include "print/DrillPanelGOFunction.h"
#include "print/PageTools.h"
#include "tools/framework/PageLabelTool.h"
#include "tools/framework/Tool.h"
#include "tools/framework/ToolSingleton.h"
#include "undo/UASubsetChange.h"
#include "undo/UndoSingleton.h"

#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace code = crv::code;

namespace {

// A point is hit within one marching step (0.1875 field units).
constexpr float kHitRadiusSquared = 0.03515625f;
const char* const kRubberBand = "DrawSelectionSquare";
const char* const kRubberBandGroup = "SELECTION2";

bool Hit(const VECTOR3& a, float x, float y)
{
    const float dx = a.x - x;
    const float dy = a.y - y;
    return dx * dx + dy * dy < kHitRadiusSquared;
}

template <class T> T* CurrentToolAs(ToolSingleton* tools, int id)
{
    if (!tools || tools->GetToolId() != id)
        return nullptr;
    return dynamic_cast<T*>(tools->GetCurrentTool());
}

} // namespace

wxBEGIN_EVENT_TABLE(DrillPanel, wxPanel)
    EVT_ERASE_BACKGROUND(DrillPanel::OnEraseBackground)
    EVT_LEFT_DOWN(DrillPanel::LeftMouseDown)
    EVT_LEFT_UP(DrillPanel::LeftMouseUp)
    EVT_MIDDLE_DOWN(DrillPanel::MiddleMouseDown)
    EVT_RIGHT_DOWN(DrillPanel::RightMouseDown)
    EVT_RIGHT_UP(DrillPanel::RightMouseUp)
    EVT_MOTION(DrillPanel::MouseMotion)
    EVT_MOUSEWHEEL(DrillPanel::MouseWheel)
    EVT_PAINT(DrillPanel::OnPaint)
    EVT_SET_FOCUS(DrillPanel::OnFocus)
    EVT_SIZE(DrillPanel::OnSize)
wxEND_EVENT_TABLE()

void DrillPanel::SetFocus()
{
    wxLogStatus("DrillPanel::SetFocus SetFocus()");
    wxPanel::SetFocus();
}

VECTOR3 DrillPanel::EventToFieldPoint(const wxMouseEvent& event) const
{
    const wxPoint p = event.GetPosition();
    return ScreenToField(VECTOR3(static_cast<float>(p.x), static_cast<float>(p.y), 0.0f));
}

void DrillPanel::OnFocus(wxFocusEvent& event)
{
    SetCurrentSet(-1);
    event.Skip();
}

void DrillPanel::MiddleMouseDown(wxMouseEvent& event)
{
    m_mouseAnchor = event.GetPosition();
    wxLogStatus("DrillPanel::MiddleMouseDown SetFocus()");
    SetFocus();
}

void DrillPanel::RightMouseDown(wxMouseEvent& event)
{
    SetCurrentSet(-1);
    // The pan that may follow is one undo step.
    prv_RecordSubsetChange();
    m_mouseAnchor = event.GetPosition();
    wxLogStatus("DrillPanel::RightMouseDown SetFocus()");
    SetFocus();
}

void DrillPanel::RightMouseUp(wxMouseEvent&)
{
    DelayedWXDraw();
}

void DrillPanel::MouseWheel(wxMouseEvent& event)
{
    SetCurrentSet(-1);
    if (prv_IsLocked() || event.GetWheelDelta() == 0)
        return;
    float step = static_cast<float>(event.GetWheelRotation()) / static_cast<float>(event.GetWheelDelta()) / 15.0f;
    if (event.ControlDown())
        step /= 20.0f;
    UpdatePage(step);
}

void DrillPanel::MouseMotion(wxMouseEvent& event)
{
    if (m_performers->IsPlaying())
        return;
    SetCurrentSet(-1);
    const VECTOR3 p = EventToFieldPoint(event);
    m_performers->dragPoint = p;
    if (m_gui) {
        wxString depth;
        const wxString side = m_gui->GetHumanReadablePosition(p, depth, false);
        m_sets->SetMousePositionInfo(side, depth);
    }
    if (event.RightIsDown()) {
        auto* textTool = CurrentToolAs<crv::PageTextBoxTool>(m_tools, code::PRINT_TEXT_TOOL);
        if (prv_IsLocked() || (textTool && textTool->HasSelection() && !textTool->IsDraggingHandle()))
            return;
        VECTOR2 offset;
        m_currentSet->GetPageOffset(offset);
        const double base = m_geometry.baseScale;
        if (base != 0.0) {
            offset.x += static_cast<float>((event.GetX() - m_mouseAnchor.x) / base);
            offset.y += static_cast<float>((event.GetY() - m_mouseAnchor.y) / base);
        } else {
            offset = VECTOR2();
        }
        m_currentSet->SetPageOffset(offset);
        m_mouseAnchor = event.GetPosition();
        DelayedWXDraw();
        prv_RefreshNow();
        return;
    }
    if (event.LeftIsDown()) {
        Tool* tool = m_tools ? m_tools->GetCurrentTool() : nullptr;
        bool handed = false;
        if (auto* label = CurrentToolAs<crv::PageLabelTool>(m_tools, code::PERFORMER_LABEL_TOOL);
            label && label->HasLabel())
            handed = true;
        else if (auto* text = CurrentToolAs<crv::PageTextBoxTool>(m_tools, code::PRINT_TEXT_TOOL);
                 text && text->IsDraggingHandle())
            handed = true;
        else if (auto* arrow = CurrentToolAs<crv::PageArrowTool>(m_tools, code::PRINT_ARROW_TOOL);
                 arrow && (arrow->IsCreating() || arrow->IsDraggingNode()))
            handed = true;
        if (handed && tool) {
            tool->OnMouseMotion(p);
            DelayedWXDraw();
            prv_RefreshNow();
            return;
        }
        // Rubber band: the performers strictly inside join "SELECTION2" and the selection.
        const VECTOR3& a = m_performers->dragAnchor;
        const float x0 = std::min(a.x, p.x), x1 = std::max(a.x, p.x);
        const float y0 = std::min(a.y, p.y), y1 = std::max(a.y, p.y);
        Groups& groups = m_performers->GetGroups();
        if (Group* band = groups.GetGroupByName(kRubberBandGroup)) {
            m_performers->RemoveGroupFromSelection(*band);
            groups.RemoveGroup(kRubberBandGroup);
        }
        for (const auto& performer : m_performers->GetPerformerList()) {
            const VECTOR3 at = performer->GetCurrentPosition();
            if (performer->IsShown() && at.x > x0 && at.x < x1 && at.y > y0 && at.y < y1)
                groups.AddToPerformerGroup(kRubberBandGroup, performer);
        }
        if (Group* band = groups.GetGroupByName(kRubberBandGroup))
            m_performers->AddGroupToSelection(*band, false);
        DelayedWXDraw();
        prv_RefreshNow();
        return;
    }
    // Hovering a text box shows its handles.
    if (m_currentSet)
        for (DrillTextCtrlObj& box : m_currentSet->GetTextCtrlList(-1))
            box.SetSelected(
                FieldToScreenRect(VECTOR3(box.GetCornerA()), VECTOR3(box.GetCornerB())).Contains(event.GetPosition()));
    DelayedWXDraw();
    prv_RefreshNow();
}

void DrillPanel::LeftMouseDown(wxMouseEvent& event)
{
    wxLogStatus("DrillPanel::LeftMouseDown SetFocus()");
    SetFocus();
    if (!SetCurrentSet(-1))
        return;
    const VECTOR3 p = EventToFieldPoint(event);
    m_performers->dragAnchor = p;
    m_performers->dragPoint = p;
    m_mouseAnchor = event.GetPosition();

    if (auto* text = CurrentToolAs<crv::PageTextBoxTool>(m_tools, code::PRINT_TEXT_TOOL)) {
        if (text->HasSelection()) {
            text->SetCurrentSelection(nullptr, 0);
            wxLogStatus("DrillPanel::LeftMouseDown 2 SetFocus()");
            SetFocus();
        }
        if (text->IsCreating())
            text->StartSelectionSquare(m_mouseAnchor, p);
    }
    if (auto* arrow = CurrentToolAs<crv::PageArrowTool>(m_tools, code::PRINT_ARROW_TOOL);
        arrow && arrow->IsCreating()) {
        arrow->StartArrow(m_mouseAnchor, p);
        prv_RefreshNow();
        return;
    }

    int subset = 0;
    const int set = m_sets->GetCurrentSet(&subset);
    bool labelHit = false;
    const auto& performers = m_performers->GetPerformerList();
    // Labels sit where they are drawn: the position minus the offset (hundredths of a field unit).
    for (size_t i = 0; i < performers.size(); ++i) {
        const Performer& performer = *performers[i];
        if (!performer.IsShown())
            continue;
        const VECTOR3 at = performer.GetCurrentPosition();
        const VECTOR2 offset = performer.GetLabelOffset(set, subset) * 0.01f;
        if (!Hit(VECTOR3(at.x - offset.x, at.y - offset.y, 0.0f), p.x, p.y))
            continue;
        if (ToolSingleton::IsToolRegistered(code::PERFORMER_LABEL_TOOL) && m_tools
            && (m_tools->GetToolId() == code::PERFORMER_LABEL_TOOL || m_tools->SetTool(code::PERFORMER_LABEL_TOOL))) {
            labelHit = true;
            if (auto* label = CurrentToolAs<crv::PageLabelTool>(m_tools, code::PERFORMER_LABEL_TOOL))
                label->SelectLabel(performers[i], static_cast<int>(i));
        }
        break;
    }

    // Arrow nodes.
    for (const auto& arrow : m_currentSet->GetArrowList()) {
        for (int n = 0; arrow && n < arrow->GetNumberOfNodes(); ++n) {
            const VECTOR3* node = arrow->GetNodePosition(n);
            if (!node || !Hit(*node, p.x, p.y))
                continue;
            if (!ToolSingleton::IsToolRegistered(code::PRINT_ARROW_TOOL))
                break;
            prv_RecordSubsetChange();
            if (!m_tools || !m_tools->SetTool(code::PRINT_ARROW_TOOL)) {
                wxLogWarning("DrillPanel::LeftMouseDown - setting tool print arrow failed.");
            } else if (auto* tool = CurrentToolAs<crv::PageArrowTool>(m_tools, code::PRINT_ARROW_TOOL)) {
                tool->SelectArrow(arrow, n);
            }
            return;
        }
    }

    // Text boxes: a handle, else the box itself.
    int index = 0;
    for (DrillTextCtrlObj& box : m_currentSet->GetTextCtrlList(-1)) {
        const wxRect rect = FieldToScreenRect(VECTOR3(box.GetCornerA()), VECTOR3(box.GetCornerB()));
        int handle = 0;
        const bool onHandle = box.GetExpandWidget().HitTestOnPage(m_mouseAnchor.x, m_mouseAnchor.y, handle, *this)
            || box.GetRotateWidget().HitTestOnPage(m_mouseAnchor.x, m_mouseAnchor.y, handle, *this, false);
        if ((onHandle || rect.Contains(m_mouseAnchor)) && ToolSingleton::IsToolRegistered(code::PRINT_TEXT_TOOL)) {
            if (onHandle) {
                m_hitTextBox = { index, handle };
            } else {
                handle = 0;
                box.SetCtrlRect(rect);
                if (wxTextCtrl* ctrl = box.GetTextCtrl())
                    ctrl->SetSize(rect, wxSIZE_AUTO);
            }
            if (m_tools && m_tools->SetTool(code::PRINT_TEXT_TOOL))
                if (auto* tool = CurrentToolAs<crv::PageTextBoxTool>(m_tools, code::PRINT_TEXT_TOOL))
                    tool->SetCurrentSelection(&box, handle);
            prv_RefreshNow();
            return;
        }
        ++index;
    }

    // Performers, unless a label took the press.
    if (!labelHit) {
        for (size_t i = 0; i < performers.size(); ++i) {
            if (!performers[i]->IsShown() || !Hit(performers[i]->GetCurrentPosition(), p.x, p.y))
                continue;
            const unsigned int names[2]
                = { static_cast<unsigned int>(code::PICK_PERFORMER), static_cast<unsigned int>(i) };
            m_performers->ProcessMouseHits(2, names);
            labelHit = true;
            break;
        }
    }
    if (!labelHit) {
        if (wxGetMouseState().GetModifiers() != wxMOD_CONTROL)
            m_performers->ClearSelection();
        m_panelGroups.AddToObjectGroup(
            "DrillPanel", std::make_shared<DrillPanelGOFunction>(kRubberBand, &DrillPanel::DrawSelectionSquare));
    }
    prv_RefreshNow();
}

void DrillPanel::LeftMouseUp(wxMouseEvent& event)
{
    m_panelGroups.RemoveFromGroup("DrillPanel", kRubberBand);
    m_performers->GetGroups().RemoveGroup(kRubberBandGroup);
    m_hitTextBox.first = -1;
    const VECTOR3 p = EventToFieldPoint(event);
    Tool* tool = m_tools ? m_tools->GetCurrentTool() : nullptr;
    if (tool && m_tools->GetToolId() == code::PERFORMER_LABEL_TOOL
        && CurrentToolAs<crv::PageLabelTool>(m_tools, code::PERFORMER_LABEL_TOOL))
        tool->OnLeftUp(VECTOR3(0.0f, 0.0f, 0.0f));
    if (auto* text = CurrentToolAs<crv::PageTextBoxTool>(m_tools, code::PRINT_TEXT_TOOL);
        text && (text->IsCreating() || text->IsDraggingHandle()))
        text->OnMouseUp(event.GetPosition(), p);
    if (auto* arrow = CurrentToolAs<crv::PageArrowTool>(m_tools, code::PRINT_ARROW_TOOL);
        arrow && (arrow->IsCreating() || arrow->IsDraggingNode()))
        arrow->OnMouseUp(event.GetPosition(), p);
    if (m_tools)
        m_tools->UpdateToolDisplay();
    DelayedWXDraw();
    prv_RefreshNow();
}
