#pragma once
// The display options pane: "Performance" (animation, the four kinds of textures, stands or stadium), then the same
// eleven controls for the 2D view's record and for the 3D view's record of the display settings. Every control
// writes its setting at once and the views are redrawn.

#include "widgets/ToolPanel.h"

#include <array>

class DisplaySettings;
class GlobalSettings;
class mySkinCheckBox;
class mySkinRadioButton;

class ToolDOPanel : public ToolPanel {
public:
    static constexpr int kPerformanceChecks = 5;
    static constexpr int kViewChecks = 8;
    static constexpr int kViews = 2;

    explicit ToolDOPanel(wxWindow* mainFrame);
    ~ToolDOPanel() override;

    void UpdateToolDisplay() override;
    void OnDisplayOptionChanged();

    // For the tests: the controls in table order ("Animation" ... "Prop Textures"; "Grid" ... "Scenery (Stands)").
    mySkinCheckBox* GetPerformanceCheck(int i) const { return m_performance[i]; }
    mySkinRadioButton* GetSceneryRadio(int type) const { return type == 1 ? m_stands : m_stadium; }
    mySkinRadioButton* GetStyleRadio(int view, int style) const;
    mySkinRadioButton* GetTextureRadio(int view, int type) const;
    mySkinCheckBox* GetViewCheck(int view, int i) const { return m_views[view].checks[i]; }

private:
    struct ViewControls {
        std::array<mySkinRadioButton*, 3> styles {};
        std::array<mySkinRadioButton*, 2> textures {};
        std::array<mySkinCheckBox*, kViewChecks> checks {};
    };
    void prv_BuildView(int view, const wxString& caption);
    void prv_Bind();

    GlobalSettings* m_settings = nullptr;
    std::array<mySkinCheckBox*, kPerformanceChecks> m_performance {};
    mySkinRadioButton* m_stands = nullptr;
    mySkinRadioButton* m_stadium = nullptr;
    std::array<ViewControls, kViews> m_views;
};
