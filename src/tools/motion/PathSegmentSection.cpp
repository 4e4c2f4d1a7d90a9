#include "tools/motion/PathSegmentSection.h"

#include "foundation/Bezier.h"
#include "tools/forms/ToolBezPanel.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/myStaticText.h"

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>

namespace {

void AddButton(wxWindow* parent, wxBoxSizer* section, int id, const wxString& caption)
{
    auto* button = new myPropertiesButton(parent, id, caption, wxDefaultPosition, wxBORDER_NONE, "wxSkinButton");
    section->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
}

} // namespace

PathSegmentSection::PathSegmentSection(wxWindow* panel, AutoAdjust autoAdjust)
    : m_sizer(new wxBoxSizer(wxVERTICAL))
{
    auto* current = new wxBoxSizer(wxHORIZONTAL);
    current->Add(new myStaticText(panel, wxID_ANY, _("Current Segment:")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    m_segments
        = new wxComboBox(panel, ID_SEGMENT, _("Segment"), wxDefaultPosition, wxSize(66, -1), 0, nullptr, wxCB_READONLY);
    current->Add(m_segments, 0, wxALIGN_CENTER_VERTICAL);
    m_sizer->Add(current, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);

    auto* kinds = new wxBoxSizer(wxVERTICAL);
    m_line = new mySkinRadioButton(panel, ID_LINE, _(" Line"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_curve = new mySkinRadioButton(panel, ID_CURVE, _(" Curve"));
    kinds->Add(m_line, 0, wxTOP, 3);
    kinds->Add(m_curve, 0, wxTOP, 3);
    m_sizer->Add(kinds, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);

    if (autoAdjust == AutoAdjust::InSection) {
        m_autoAdjust = new mySkinCheckBox(panel, ID_AUTO_ADJUST, _("Auto Adjust"));
        m_sizer->Add(m_autoAdjust, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 3);
    }
    AddButton(panel, m_sizer, ID_SET_TO_ALL, _("Set to All Segments"));
    AddButton(panel, m_sizer, ID_SPLIT_SEGMENT, _("Split Segment"));
    AddButton(panel, m_sizer, ID_DELETE_SEGMENT, _("Delete Segment"));
    m_sizer->AddSpacer(5);
}

int PathSegmentSection::ShowPath(const Bezier& path)
{
    m_segments->Clear();
    for (int i = 1; i < path.GetNumberOfNodes(); ++i)
        m_segments->Append(wxString::Format("%d", i));
    const int current = path.GetCurrentSegment();
    if (current >= 0 && current < static_cast<int>(m_segments->GetCount()))
        m_segments->SetSelection(current);
    ShowKindOf(path, current);
    return current;
}

void PathSegmentSection::ShowKindOf(const Bezier& path, int segment)
{
    ToolBezPanel::ShowSegmentKind(path.GetSegmentType(segment), *m_line, *m_curve);
}
