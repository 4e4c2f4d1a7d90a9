#pragma once
// The camera tool's pane: "Home", the fixed viewpoints, the five user viewpoints with their "Update" buttons, and
// the follow camera's performer and switch.

#include "foundation/VECTOR3.h"
#include "widgets/ToolPanel.h"

#include <array>

class Camera;
class mySkinCheckBox;
class wxButton;
class wxChoice;

class ToolCPanel : public ToolPanel {
public:
    static constexpr int kUserViews = 5;

    explicit ToolCPanel(wxWindow* mainFrame);
    ~ToolCPanel() override;

    void UpdateToolDisplay() override;
    void FillPerformerChoice();

    void OnButtonHome(wxCommandEvent& event);
    // Places the camera at fixed viewpoint n, or at user viewpoint n.
    void GoToFixed(int n);
    void GoToUser(int n);
    void OnButtonUpdatePreset(int n);
    void OnCheckFollowPerformer(wxCommandEvent& event);
    void OnChoicePerformer(wxCommandEvent& event);

    // For the tests, which press the buttons as the user does.
    wxWindow* GetHomeButton() const { return m_home; }
    wxWindow* GetFixedButton(int n) const { return m_fixed[n]; }
    wxWindow* GetUserButton(int n) const { return m_user[n]; }
    wxWindow* GetUpdateButton(int n) const { return m_update[n]; }
    wxChoice* GetPerformerChoice() const { return m_performers; }
    mySkinCheckBox* GetFollowCheck() const { return m_follow; }

private:
    void prv_Place(const VECTOR3& eye, const VECTOR3& focus, int viewMode);
    Camera* prv_Camera() const;

    wxWindow* m_home = nullptr;
    std::array<wxWindow*, 6> m_fixed {};
    std::array<wxWindow*, kUserViews> m_user {};
    std::array<wxWindow*, kUserViews> m_update {};
    wxChoice* m_performers = nullptr;
    mySkinCheckBox* m_follow = nullptr;
};
