#pragma once
// The paths tool (1103), the tool of path mode: edits one performer's path of one set and subset segment by
// segment, steps that path through the drill's subsets and smooths the selection's paths over the timeline's
// range. A pick on a performer's path handle hands the performer and the path's set and subset over.

#include "tools/framework/Tool.h"

#include <memory>

class Performer;
class ToolPPanel;

class ToolPaths : public Tool {
public:
    ToolPaths();

    ToolPanel* MakePanel(wxWindow* mainFrame) override;
    void SetPerformer(const std::shared_ptr<Performer>& performer);
    void SetSetAndSubset(int set, int subset);
    ToolPPanel* GetPathsPanel() const { return m_panel; }

private:
    ToolPPanel* m_panel = nullptr;
};
