#include "tools/view/ToolCUMPanel.h"

#include <wx/intl.h>
#include <wx/wupdlock.h>

ToolCUMPanel::ToolCUMPanel(wxWindow* mainFrame)
    : ToolPanel(mainFrame, true)
{
    GetFirstSection(_("Usage"));
    LayoutSections();
    Layout();
}

void ToolCUMPanel::UpdateToolDisplay()
{
    // Nothing to show: the map follows the current subset on every redraw of the field view.
    wxWindowUpdateLocker frozen(this);
}
