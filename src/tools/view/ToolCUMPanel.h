#pragma once
// The canvas usage map's pane: one section, "Usage", without controls; the map itself is drawn in the field view.

#include "widgets/ToolPanel.h"

class ToolCUMPanel : public ToolPanel {
public:
    explicit ToolCUMPanel(wxWindow* mainFrame);
    void UpdateToolDisplay() override;
};
