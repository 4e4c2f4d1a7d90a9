#pragma once
// The page arrow tool's pane: "New Arrow" and "Delete".

#include "widgets/ToolPanel.h"

class ToolPAPanel : public ToolPanel {
public:
    enum { ID_NEW_ARROW = 1255, ID_DELETE = 5038 };

    explicit ToolPAPanel(wxWindow* parent);

private:
    void OnButtonNewArrow(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};
