#include "tools/framework/ToolWPanel.h"

ToolWPanel::ToolWPanel(wxWindow* parent)
    : ToolPanel(parent, false)
{
    LayoutSections();
    Layout();
    UpdateToolDisplay();
}
