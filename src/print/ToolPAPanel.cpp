#include "print/ToolPAPanel.h"

#include "print/ToolPrintArrow.h"
#include "widgets/myPropertiesButton.h"

#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(ToolPAPanel, ToolPanel)
    EVT_BUTTON(ID_NEW_ARROW, ToolPAPanel::OnButtonNewArrow)
    EVT_BUTTON(ID_DELETE, ToolPAPanel::OnButtonDelete)
wxEND_EVENT_TABLE()

ToolPAPanel::ToolPAPanel(wxWindow* parent)
    : ToolPanel(parent, true)
{
    wxBoxSizer* section = GetFirstSection(_("Create + Edit"));
    section->Add(new myPropertiesButton(this, ID_NEW_ARROW, _("New Arrow")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    section->Add(new myPropertiesButton(this, ID_DELETE, _("Delete")), 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);
    LayoutSections();
}

void ToolPAPanel::OnButtonNewArrow(wxCommandEvent&)
{
    if (auto* tool = dynamic_cast<ToolPrintArrow*>(GetOwnerTool()))
        tool->SetCreating();
}

void ToolPAPanel::OnButtonDelete(wxCommandEvent&)
{
    if (auto* tool = dynamic_cast<ToolPrintArrow*>(GetOwnerTool()))
        tool->DeleteArrow();
}
