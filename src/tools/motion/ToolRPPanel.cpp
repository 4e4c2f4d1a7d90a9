#include "tools/motion/ToolRPPanel.h"

#include "foundation/Codes.h"
#include "tools/framework/ToolSingleton.h"
#include "tools/motion/RotatePathRules.h"
#include "tools/motion/ToolRotatePath.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace {
constexpr long kArrowKeys = 0x4000;
}

ToolRPPanel::ToolRPPanel(wxWindow* mainFrame, ToolRotatePath* tool)
    : ToolPanel(mainFrame, true)
    , m_tool(tool)
{
    wxBoxSizer* section = GetFirstSection(_("Rotate"));
    section->Add(new myStaticText(this, wxID_ANY, _("Rotate Selection:")), 0, wxLEFT | wxTOP, 3);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_rotation = new mySpinCtrl(
        this, ID_ROTATION, wxEmptyString, wxDefaultPosition, wxSize(60, 20), kArrowKeys, -1080, 1080, 0);
    row->Add(m_rotation, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    row->Add(new myStaticText(this, wxID_ANY, _("Degrees")), 0, wxALIGN_CENTER_VERTICAL);
    section->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    m_perform = new myPropertiesButton(
        this, ID_PERFORM, _("Perform Rotation"), wxDefaultPosition, wxBORDER_NONE, "wxSkinButton");
    section->Add(m_perform, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 5);
    LayoutSections();
    UpdateToolDisplay();
}

void ToolRPPanel::UpdateToolDisplay()
{
    const bool previewing = m_tool && !m_tool->GetPreviews().empty();
    EnableSection(0, previewing);
    if (!previewing)
        return;
    m_rotation->SetValue(crv::misc::ShownAngle(m_tool->GetHandle().GetAngle()));
    Refresh(false);
    Update();
}

void ToolRPPanel::prv_ApplySpin()
{
    if (m_tool)
        m_tool->SetRotationAngle(m_rotation->GetValue());
    UpdateToolDisplay();
}

void ToolRPPanel::OnSpinRotation(wxSpinEvent&)
{
    prv_ApplySpin();
}

void ToolRPPanel::OnTextEnterRotation(wxCommandEvent& event)
{
    event.StopPropagation();
    prv_ApplySpin();
}

void ToolRPPanel::OnButtonPerformRotation(wxCommandEvent&)
{
    if (m_tool)
        m_tool->PerformRotation();
    ToolSingleton::Instance()->QueueSetTool(crv::code::DEFAULT_TOOL);
}

// clang-format off
wxBEGIN_EVENT_TABLE(ToolRPPanel, ToolPanel)
    EVT_BUTTON(ToolRPPanel::ID_PERFORM, ToolRPPanel::OnButtonPerformRotation)
    EVT_SPINCTRL(ToolRPPanel::ID_ROTATION, ToolRPPanel::OnSpinRotation)
    EVT_TEXT_ENTER(ToolRPPanel::ID_ROTATION, ToolRPPanel::OnTextEnterRotation)
wxEND_EVENT_TABLE()
