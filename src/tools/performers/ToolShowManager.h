#pragma once
// The show manager (tool 808): no overlay and no field clicks; its panel edits the show and its productions. The
// loading flag is set only while the panel has the main frame read another production's drill, and the panel's
// refresh does nothing meanwhile.

#include "tools/framework/Tool.h"

class ToolShowManager : public Tool {
public:
    ToolShowManager();
    ~ToolShowManager() override;

    ToolPanel* MakePanel(wxWindow* mainFrame) override;

    bool IsLoadingProduction() const { return m_loadingProduction; }
    void SetLoadingProduction(bool loading) { m_loadingProduction = loading; }

private:
    bool m_loadingProduction = false;
};
