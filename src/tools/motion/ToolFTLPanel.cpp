#include "tools/motion/ToolFTLPanel.h"

#include "foundation/Bezier.h"
#include "frame/DrillFrame.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/ToolFollowLeader.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

wxBEGIN_EVENT_TABLE(ToolFTLPanel, ToolPanel)
    EVT_BUTTON(ToolFTLPanel::ID_REVERSE_START, ToolFTLPanel::OnReverseStart)
    EVT_CHECKBOX(ToolFTLPanel::ID_AUTO_ADJUST, ToolFTLPanel::OnAutoAdjust)
    EVT_BUTTON(ToolFTLPanel::ID_FINISH, ToolFTLPanel::OnFinish)
    EVT_BUTTON(ToolFTLPanel::ID_CANCEL, ToolFTLPanel::OnCancel)
    EVT_COMBOBOX(ToolFTLPanel::ID_SEGMENT, ToolFTLPanel::OnSegment)
    EVT_RADIOBUTTON(ToolFTLPanel::ID_LINE, ToolFTLPanel::OnSegmentType)
    EVT_RADIOBUTTON(ToolFTLPanel::ID_CURVE, ToolFTLPanel::OnSegmentType)
    EVT_BUTTON(ToolFTLPanel::ID_SET_TO_ALL, ToolFTLPanel::OnSetToAll)
    EVT_BUTTON(ToolFTLPanel::ID_SPLIT_SEGMENT, ToolFTLPanel::OnSplitSegment)
    EVT_BUTTON(ToolFTLPanel::ID_DELETE_SEGMENT, ToolFTLPanel::OnDeleteSegment)
wxEND_EVENT_TABLE()

namespace {

void Redraw()
{
    if (DrillFrame* frame = GetDrillFrame())
        frame->RefreshViews();
}

myPropertiesButton* AddButton(wxWindow* parent, wxBoxSizer* section, int id, const wxString& caption)
{
    auto* button = new myPropertiesButton(parent, id, caption, wxDefaultPosition, wxBORDER_NONE, "wxSkinButton");
    section->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    return button;
}

} // namespace

ToolFTLPanel::ToolFTLPanel(wxWindow* mainFrame)
    : ToolPanel(mainFrame, true)
{
    wxBoxSizer* global = GetFirstSection(_("Global Properties"));
    m_reverse = AddButton(this, global, ID_REVERSE_START, _("Reverse Start Pos"));
    m_autoAdjust = new mySkinCheckBox(this, ID_AUTO_ADJUST, _("Auto Adjust"));
    global->Add(m_autoAdjust, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    m_finish = AddButton(this, global, ID_FINISH, _("Finish Setting Points"));
    m_cancel = AddButton(this, global, ID_CANCEL, _("Cancel"));
    global->AddSpacer(5);

    m_segmentSection = std::make_unique<PathSegmentSection>(this, PathSegmentSection::AutoAdjust::Elsewhere);
    GetSecondSection(_("Segment Properties"))->Add(m_segmentSection->GetSizer(), 0, wxEXPAND);
    m_finish->SetHighlighted(true);
    LayoutSections();
}

ToolFTLPanel::~ToolFTLPanel() = default;

bool ToolFTLPanel::IsLineChosen() const
{
    return m_segmentSection->GetLineRadio()->GetValue();
}

bool ToolFTLPanel::IsCurveChosen() const
{
    return m_segmentSection->GetCurveRadio()->GetValue();
}

void ToolFTLPanel::UpdateToolDisplay()
{
    wxWindowUpdateLocker frozen(this);
    Bezier* route = m_tool ? m_tool->GetRoute() : nullptr;
    if (!route || m_tool->IsCreating()) {
        EnableSection(0, false);
        EnableSection(1, false);
        m_reverse->Enable(true);
        if (route)
            m_finish->Enable(route->GetNumberOfNodes() > 1);
        Refresh(false);
        return;
    }
    EnableSection(0, true);
    EnableSection(1, true);
    m_currentSegment = m_segmentSection->ShowPath(*route);
    m_autoAdjust->SetValue(route->GetAutoControlPoints());
    Refresh(false);
    Update();
}

void ToolFTLPanel::UpdateSegmentTypeRadios()
{
    Bezier* route = m_tool ? m_tool->GetRoute() : nullptr;
    if (!route)
        return;
    m_segmentSection->ShowKindOf(*route, m_currentSegment);
}

void ToolFTLPanel::prv_ApplyAndRedraw()
{
    m_tool->UpdatePaths();
    Redraw();
}

void ToolFTLPanel::OnReverseStart(wxCommandEvent&)
{
    if (m_tool)
        m_tool->ReverseStartPosition();
}

void ToolFTLPanel::OnAutoAdjust(wxCommandEvent&)
{
    if (!m_tool || !m_tool->GetRoute())
        return;
    m_tool->GetRoute()->SetAutoControlPoints(m_autoAdjust->GetValue());
    m_tool->GetRoute()->Recalculate();
    prv_ApplyAndRedraw();
}

void ToolFTLPanel::OnFinish(wxCommandEvent&)
{
    if (!m_tool || !m_tool->GetRoute())
        return;
    if (m_tool->IsCreating()) {
        m_finish->SetLabel(_("Accept Path"));
        m_tool->FinishSettingPoints();
    } else {
        m_tool->AcceptPath();
    }
}

// The tool goes once this handler has returned; deleting it takes its changes back.
void ToolFTLPanel::OnCancel(wxCommandEvent&)
{
    ToolSingleton::Instance()->QueueSetTool(0);
}

void ToolFTLPanel::OnSegment(wxCommandEvent&)
{
    if (!m_tool || !m_tool->GetRoute())
        return;
    const int chosen = GetSegmentBox()->GetSelection();
    if (chosen == wxNOT_FOUND)
        return;
    m_currentSegment = chosen;
    m_tool->GetRoute()->SetCurrentSegment(chosen);
    prv_ApplyAndRedraw();
    UpdateSegmentTypeRadios();
}

void ToolFTLPanel::OnSegmentType(wxCommandEvent& event)
{
    if (!m_tool || !m_tool->GetRoute())
        return;
    const int kind = event.GetId() == ID_LINE ? Bezier::kSegmentLine : Bezier::kSegmentCurve;
    m_tool->GetRoute()->SetSegmentTypeAfter(kind, m_currentSegment);
    prv_ApplyAndRedraw();
    UpdateToolDisplay();
}

void ToolFTLPanel::OnSetToAll(wxCommandEvent&)
{
    if (!m_tool || !m_tool->GetRoute())
        return;
    Bezier& route = *m_tool->GetRoute();
    route.SetAllSegmentTypes(route.GetSegmentType(m_currentSegment));
    prv_ApplyAndRedraw();
    UpdateToolDisplay();
}

// Only a node is added: the paths follow at the next change of the route.
void ToolFTLPanel::OnSplitSegment(wxCommandEvent&)
{
    if (!m_tool || !m_tool->GetRoute())
        return;
    m_tool->GetRoute()->SplitSegment(m_currentSegment);
    Redraw();
    UpdateToolDisplay();
}

void ToolFTLPanel::OnDeleteSegment(wxCommandEvent&)
{
    if (!m_tool || !m_tool->GetRoute())
        return;
    m_tool->GetRoute()->DeleteNode(m_currentSegment + 1);
    prv_ApplyAndRedraw();
    UpdateToolDisplay();
}
